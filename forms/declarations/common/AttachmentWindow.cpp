// Opening an attachment in its window over the declaration's window.

#include "Attachment.h"

#include "FormObjectCalls.h"

#include "platform/Dialogs.h"
#include "platform/com/ComCreate.h"

namespace quarn::forms {

namespace {

// Steps 1-7; true when confirmed.
bool run(Form& form, const AttachmentKind& kind, ComPtr<IQuarnDruk>& attachment)
{
    // The attachment pointer belongs to the caller, so it is still released when a step throws.
    BoxModel& boxes = form.boxes();
    calls::check(com::createInstance(kind.clsid, attachment));
    // A created object without the interface becomes a failure, so it is reported like any other.
    if (!attachment)
        throw calls::Failed(E_NOINTERFACE);
    IQuarnDruk& a = *attachment.get();

    calls::check(a.SetDefaultValues());
    calls::check(a.put_Values(unpackAttachmentValues(boxes.stringValue(kAttachmentValuesBox + kind.index))));
    calls::check(a.put_Comments(boxes.stringValue(kAttachmentCommentsBox + kind.index)));
    if (kind.handImporter)
        calls::check(a.put_MOVAX(form.importer()));
    if (kind.copyIdentification)
        kind.copyIdentification(boxes, a);

    calls::check(a.put_HelpViewer(form.helpViewer()));
    calls::check(a.put_PrintManager(form.printManager()));
    calls::check(a.put_TaxCalculator(form.taxCalculator()));

    // Any result other than 1, abandoned or otherwise, leaves the internal boxes and totals
    // untouched.
    if (calls::execute(a) != 1)
        return false;

    boxes.setStringValue(kAttachmentValuesBox + kind.index, packAttachmentValues(calls::values(a)));
    boxes.setStringValue(kAttachmentCommentsBox + kind.index, calls::comments(a));
    if (kind.readTotals)
        kind.readTotals(a, boxes);
    form.recalc();
    return true;
}

} // namespace

bool openAttachment(Form& form, const AttachmentKind& kind, QWidget* parent)
{
    ComPtr<IQuarnDruk> attachment;
    bool confirmed = false;
    bool failed = false;
    try {
        confirmed = run(form, kind, attachment);
    } catch (...) {
        failed = true;
    }
    // The message appears while the attachment is still held; it is released only afterwards.
    if (failed)
        dialogs::message(dialogs::Kind::Error, kAttachmentError, {}, parent);
    try {
        // An exception from the release is swallowed, so it cannot turn a finished result into a
        // throw.
        attachment.reset();
    } catch (...) {
    }
    // confirmed is set only when run returned normally, so a failure always gives false.
    return confirmed && !failed;
}

} // namespace quarn::forms
