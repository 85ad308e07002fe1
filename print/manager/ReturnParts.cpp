/*
 * Reads the attachments of a whole-return form object and turns each into a script part with its
 * script file, description and numbered parameters. Both public functions go through returnOf,
 * which asks the object for IQuarnDrukReturn; an object without it counts as having no
 * attachments.
 */
#include "print/manager/ReturnParts.h"

#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnDrukReturn.h"
#include "platform/com/ComPtr.h"
#include "print/manager/FormParams.h"
#include "print/script/ScriptSave.h"

#include <algorithm>

namespace quarn {

namespace {

ComPtr<IQuarnDrukReturn> returnOf(IUnknown* form)
{
    ComPtr<IUnknown> holder(form);
    return holder ? holder.as<IQuarnDrukReturn>() : ComPtr<IQuarnDrukReturn>();
}

} // namespace

int filledAttachmentCount(IUnknown* form)
{
    const ComPtr<IQuarnDrukReturn> whole = returnOf(form);
    int count = 0;
    if (!whole || FAILED(whole->get_AttachmentCount(&count)))
        return 0;
    // A negative count from the object is treated as zero.
    return std::max(count, 0);
}

TReturnParts returnParts(IUnknown* form, bool upperCase, bool userScripts)
{
    TReturnParts result;
    const ComPtr<IQuarnDrukReturn> whole = returnOf(form);
    // count is 0 whenever whole is empty, so the loop never calls through an empty pointer.
    const int count = filledAttachmentCount(form);
    for (int i = 0; i < count; ++i) {
        ComPtr<IUnknown> object;
        const HRESULT hr = whole->get_Attachment(i, object.put());
        const ComPtr<IQuarnDruk> attachment = object ? object.as<IQuarnDruk>() : ComPtr<IQuarnDruk>();
        TScriptPart part;
        QString values;
        if (FAILED(hr) || !attachment || FAILED(attachment->get_FormFileName(&part.ScriptFile))
            || FAILED(attachment->get_FormName(&part.Description)) || FAILED(attachment->get_Values(&values))) {
            // One unreadable attachment discards every part read before it: the caller gets all
            // parts or an error naming the attachment, counted from 1.
            result.parts.clear();
            result.error = QStringLiteral("Nie można odczytać załącznika nr %1 zeznania.").arg(i + 1);
            return result;
        }
        if (userScripts)
            part.ScriptFile = preferredScript(part.ScriptFile);
        for (const TFormParam& param : paramsFromValues(values, upperCase))
            part.Params << QString::number(param.number) + u'=' + param.value;
        result.parts.push_back(std::move(part));
    }
    return result;
}

} // namespace quarn
