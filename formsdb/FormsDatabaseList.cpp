// The forms database's entries handed out one at a time, chosen by a search.
#include "FormsDatabase.h"

#include "platform/com/Guarded.h"

namespace quarn::formsdb {

HRESULT TFormsDatabase::ListEntries(QString search, IUnknown* sink)
{
    return com::guarded([&] {
        const ComPtr<IFormsDatabaseListSink> to =
            sink ? ComPtr<IUnknown>(sink).as<IFormsDatabaseListSink>() : ComPtr<IFormsDatabaseListSink>();
        if (!to)
            return E_POINTER;
        setError({});
        // A damaged list is refused before any entry goes out.
        if (!listable())
            return E_FAIL;
        QString error;
        const bool listed = register_->findItems(
            search,
            [&](const RegisterItem& item) {
                return SUCCEEDED(to->Entry(QString::number(item.id), item.formName, item.description1,
                                           item.description2, item.remark, item.lock, detailsOf(item)));
            },
            &error);
        if (!listed) {
            setError(error.isEmpty() ? QStringLiteral("Nie odczytano rejestru formularzy.") : error);
            return E_FAIL;
        }
        return S_OK;
    });
}

} // namespace quarn::formsdb
