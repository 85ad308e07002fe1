/*
 * Passes each forms-database callback on to the main window, each wrapped in com::guarded, which
 * turns the body into the HRESULT returned. Once detach() has cleared window_, every callback
 * returns without touching the window.
 */
#include "HostCallback.h"

#include "MainWindow.h"

#include "platform/com/Guarded.h"

namespace quarn::host {

using com::guarded;

HRESULT HostCallback::ClearList()
{
    return guarded([&] {
        if (window_)
            window_->clearList();
    });
}

// The unnamed int (the entry's number) is not passed on to the window; UpdateItem drops it the
// same way.
HRESULT HostCallback::AddItem(QString identifier, QString formName, QString namePart1, QString namePart2, int,
                              QString remark, QString lock)
{
    return guarded([&] {
        if (window_)
            window_->addItem(identifier, formName, namePart1, namePart2, remark, lock);
    });
}

HRESULT HostCallback::DeleteItem(QString identifier)
{
    return guarded([&] {
        if (window_)
            window_->deleteItem(identifier);
    });
}

HRESULT HostCallback::UpdateItem(QString identifier, QString formName, QString namePart1, QString namePart2, int,
                                 QString remark, QString lock)
{
    return guarded([&] {
        if (window_)
            window_->updateItem(identifier, formName, namePart1, namePart2, remark, lock);
    });
}

HRESULT HostCallback::ItemDetails(QString identifier, QStringList details)
{
    return guarded([&] {
        if (window_)
            window_->itemDetails(identifier, details);
    });
}

HRESULT HostCallback::RegisterChecked(VARIANT_BOOL whole, QString reason)
{
    // whole is turned from VARIANT_BOOL into bool by fromVariantBool before the window sees it.
    return guarded([&] {
        if (window_)
            window_->registerChecked(fromVariantBool(whole), reason);
    });
}

HRESULT HostCallback::MarkOpened(QString identifier, QString seats)
{
    return guarded([&] {
        if (window_)
            window_->markOpened(identifier, seats);
    });
}

} // namespace quarn::host

