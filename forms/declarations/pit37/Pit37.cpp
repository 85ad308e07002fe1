/*
 * Gives PIT-37 its data side: the defaults of a new return, the calculation through recalcPit37
 * and the two attachments kept inside it. attachmentKind describes PIT-O or PIT-D by class id, by
 * how the identification is copied into it and by which boxes receive its totals; attachValues
 * uses it with wholeDeduction as the chooser.
 */
#include "Pit37.h"

#include "forms/declarations/common/DeductionAttachments.h"

#include "forms/model/Form.h"
#include "interfaces/ClassIds.h"

namespace quarn::forms {

void Pit37::setDefaultValues(Form& form)
{
    BoxModel& boxes = form.boxes();
    boxes.setStringValue(5, QStringLiteral("2000"));
    boxes.setBoolValue(6, true);
    boxes.setBoolValue(8, true);
    boxes.setBoolValue(39, true);
    boxes.setBoolValue(40, true);
    boxes.setStringValue(125, todayText());
    putAddressDefaults(boxes, programDir_);
}

void Pit37::recalc(Form& form)
{
    recalcPit37(form.boxes(), form.taxCalculator());
}

Declaration::Attached Pit37::attachValues(Form& form, const QString& shortName, int ordinal, const QString& values)
{
    return attachToSlot(form, {{"PIT-O", {PitO}}, {"PIT-D", {PitD}}}, shortName, ordinal, values,
                        [](int index) -> std::optional<AttachmentKind> { return attachmentKind(index, &wholeDeduction); });
}

std::vector<Declaration::KeptAttachment> Pit37::keptAttachments() const
{
    return {{PitO, CLSID_PitO_2000}, {PitD, CLSID_PitD_2000}};
}

AttachmentKind Pit37::attachmentKind(int index, Chooser choose)
{
    AttachmentKind kind;
    kind.index = index;
    // Any index other than PitO is taken as PIT-D.
    if (index == PitO) {
        kind.clsid = CLSID_PitO_2000;
        kind.copyIdentification = copyToPitO;
        kind.readTotals = [](IQuarnDruk& from, BoxModel& to) { readPitO(from, to, {37, 102, 103, 114, 115}); };
    } else {
        kind.clsid = CLSID_PitD_2000;
        kind.copyIdentification = copyToPitD;
        kind.readTotals = [choose = std::move(choose)](IQuarnDruk& from, BoxModel& to) {
            // 36 counts PIT-D, 104 receives the housing income deduction and 117 the housing tax
            // relief; choose is moved into the reader for when the totals are read.
            readPitD(from, to, {36, 104, 117}, choose);
        };
    }
    return kind;
}

} // namespace quarn::forms
