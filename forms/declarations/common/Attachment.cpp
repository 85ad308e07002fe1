/*
 * Runs an attachment's steps without a window, and maps an attachment named on the command line
 * (short name and ordinal) onto a declaration slot; attachToSlot chains the two, asking kindOf for
 * the slot's kind in between.
 */
#include "Attachment.h"

#include "FormObjectCalls.h"

#include "platform/com/ComCreate.h"

namespace quarn::forms {

bool attachValues(Form& form, const AttachmentKind& kind, const QString& values)
{
    // Any thrown failure, whether from a status check or from a kind's callbacks, ends in false;
    // boxes written before it stay as they are.
    try {
        ComPtr<IQuarnDruk> attachment;
        calls::check(com::createInstance(kind.clsid, attachment));
        if (!attachment)
            return false;
        IQuarnDruk& a = *attachment.get();
        BoxModel& boxes = form.boxes();
        calls::check(a.SetDefaultValues());
        // The caller's text goes in front of the attachment's default Values.
        calls::check(a.put_Values(values + calls::values(a)));
        calls::check(a.put_Comments(QString()));
        if (kind.handImporter)
            calls::check(a.put_MOVAX(form.importer()));
        if (kind.copyIdentification)
            kind.copyIdentification(boxes, a);
        calls::check(a.put_TaxCalculator(form.taxCalculator()));
        // Recalc takes the place of Execute: no help viewer or print manager is handed over, and
        // the texts stored below are read after the rules ran.
        calls::check(a.Recalc());
        boxes.setStringValue(kAttachmentValuesBox + kind.index, packAttachmentValues(calls::values(a)));
        boxes.setStringValue(kAttachmentCommentsBox + kind.index, calls::comments(a));
        if (kind.readTotals)
            kind.readTotals(a, boxes);
        form.recalc();
        return true;
    } catch (...) {
        return false;
    }
}

int attachmentSlot(const std::vector<AttachmentSlots>& table, const QString& shortName, int ordinal)
{
    // The first row whose short name matches, ignoring case, decides: with {"PIT-O", {3, 4}},
    // ordinal 1 gives 4 and ordinal 2 gives -1.
    for (const AttachmentSlots& s : table)
        if (shortName.compare(QLatin1String(s.shortName), Qt::CaseInsensitive) == 0)
            return ordinal >= 0 && ordinal < int(s.indexes.size()) ? s.indexes[std::size_t(ordinal)] : -1;
    return -1;
}

Declaration::Attached attachToSlot(Form& form, const std::vector<AttachmentSlots>& table, const QString& shortName,
                                   int ordinal, const QString& values,
                                   const std::function<std::optional<AttachmentKind>(int index)>& kindOf)
{
    const int index = attachmentSlot(table, shortName, ordinal);
    // kindOf is asked only for a slot that exists; a nullopt from it also gives Unknown.
    const std::optional<AttachmentKind> kind = index < 0 ? std::nullopt : kindOf(index);
    if (!kind)
        return Declaration::Attached::Unknown;
    return attachValues(form, *kind, values) ? Declaration::Attached::Done : Declaration::Attached::Failed;
}

int wholeDeduction(const QString&, const QStringList&, int)
{
    return 0;
}

} // namespace quarn::forms
