#include "TQuarnHelpViewer.h"

#include "platform/com/Guarded.h"

#include <QApplication>

#include <stdexcept>

namespace quarn::forms {
namespace {

using com::guarded;
using com::out;

// Keeps the component alive while one of its members runs a modal loop, in which a
// caller may drop its last reference.
class KeepAlive {
public:
    explicit KeepAlive(IUnknown* object) : object_(object) { object_->AddRef(); }
    ~KeepAlive() { object_->Release(); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    IUnknown* object_;
};

} // namespace

TQuarnHelpViewer::TQuarnHelpViewer()
{
    // A window needs the application object; a process without one gets a component
    // that answers every member with a failure instead of ending.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        window_ = std::make_unique<TfrmViewHTML>();
}

TQuarnHelpViewer::~TQuarnHelpViewer()
{
    try {
        window_.reset();
    } catch (...) {
    }
}

TfrmViewHTML& TQuarnHelpViewer::requireWindow() const
{
    if (!window_)
        throw std::logic_error("the help viewer has no window");
    return *window_;
}

HRESULT TQuarnHelpViewer::get_FileName(QString* result)
{
    return guarded([&] { out(result) = requireWindow().fileName(); });
}

HRESULT TQuarnHelpViewer::put_FileName(QString value)
{
    return guarded([&] { requireWindow().loadFile(value); });
}

HRESULT TQuarnHelpViewer::ShowHelp(VARIANT_BOOL* result)
{
    return guarded([&] {
        VARIANT_BOOL& r = out(result);
        requireWindow().showHelp();
        r = VARIANT_TRUE;
    });
}

HRESULT TQuarnHelpViewer::ShowHelpModal(VARIANT_BOOL* result)
{
    return guarded([&] {
        VARIANT_BOOL& r = out(result);
        TfrmViewHTML& window = requireWindow();
        const KeepAlive keep(static_cast<IQuarnHelpViewer*>(this));
        r = toVariantBool(window.showHelpModal());
    });
}

HRESULT TQuarnHelpViewer::get_IsVisible(VARIANT_BOOL* result)
{
    return guarded([&] { out(result) = toVariantBool(requireWindow().isVisible()); });
}

HRESULT TQuarnHelpViewer::CloseHelp()
{
    return guarded([&] { requireWindow().closeHelp(); });
}

HRESULT TQuarnHelpViewer::get_Header(QString* result)
{
    return guarded([&] { out(result) = requireWindow().header(); });
}

HRESULT TQuarnHelpViewer::put_Header(QString value)
{
    return guarded([&] { requireWindow().setHeader(value); });
}

} // namespace quarn::forms
