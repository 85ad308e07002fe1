#include "Pit37.h"

#include "forms/declarations/common/FormObjectCalls.h"
#include "forms/declarations/common/PitDChoice.h"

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

    const AddressDefaults address = AddressDefaults::read(programDir_);
    boxes.setStringValue(15, address.wojewodztwo);
    boxes.setStringValue(16, address.powiat);
    boxes.setStringValue(17, address.gmina);
    boxes.setStringValue(21, address.miasto);
    boxes.setStringValue(22, address.kod);
    boxes.setStringValue(23, address.poczta);
}

void Pit37::recalc(Form& form)
{
    recalcPit37(form.boxes(), form.taxCalculator());
}

void Pit37::copyAddressToSpouse(BoxModel& boxes)
{
    for (int i = 15; i <= 23; ++i)
        boxes.setStringValue(i + 12, boxes.stringValue(i));
}

namespace {

// PIT-O: the taxpayer's and the spouse's NIP, the year, names and dates of birth.
void copyToPitO(const BoxModel& from, IQuarnDruk& to)
{
    static const std::pair<int, int> pairs[] = {{1, 1}, {2, 2}, {3, 5}, {4, 12}, {5, 13},
                                                {6, 14}, {7, 24}, {8, 25}, {9, 26}};
    for (const auto& [target, source] : pairs)
        calls::check(to.put_StringValue(target, from.stringValue(source)));
}

// PIT-D: who files it (the taxpayer unless the attachment says otherwise), both NIPs,
// then the personal data of both spouses (12-35 into 3-26).
void copyToPitD(const BoxModel& from, IQuarnDruk& to)
{
    if (!calls::boolValue(to, 27) && !calls::boolValue(to, 227) && !calls::boolValue(to, 327))
        calls::check(to.put_BoolValue(27, VARIANT_TRUE));
    calls::check(to.put_StringValue(1, from.stringValue(1)));
    calls::check(to.put_StringValue(2, from.stringValue(2)));
    for (int i = 3; i <= 26; ++i)
        calls::check(to.put_StringValue(i, from.stringValue(i + 9)));
}

void readPitO(IQuarnDruk& from, BoxModel& to)
{
    to.setValue(37, 1);
    to.setValue(102, calls::value(from, 27));
    to.setValue(103, calls::value(from, 28));
    to.setValue(114, calls::value(from, 46));
    to.setValue(115, calls::value(from, 47));
}

} // namespace

AttachmentKind Pit37::attachmentKind(int index, Chooser choose)
{
    AttachmentKind kind;
    kind.index = index;
    if (index == PitO) {
        kind.clsid = CLSID_PitO_2000;
        kind.copyIdentification = copyToPitO;
        kind.readTotals = readPitO;
    } else {
        kind.clsid = CLSID_PitD_2000;
        kind.copyIdentification = copyToPitD;
        // From income and from tax: the whole, the taxpayer's part, the spouse's part.
        kind.readTotals = pitDTakeOver(std::move(choose), {36, {{{56, 98}, {59, 101}, {60, 102}}}, 104, 117});
    }
    return kind;
}

bool Pit37::openAttachment(Form& form, int index, const Chooser& choose, QWidget* parent)
{
    if (index != PitO && index != PitD)
        return false;
    return forms::openAttachment(form, attachmentKind(index, choose), parent);
}

} // namespace quarn::forms
