#include "Pit28.h"

#include "FlatRates.h"

#include "forms/declarations/common/FormObjectCalls.h"

#include "forms/model/Calc.h"
#include "forms/model/Form.h"
#include "interfaces/ClassIds.h"
#include "platform/WaitNotice.h"
#include "platform/com/ComCreate.h"

#include <utility>

namespace quarn::forms {

void Pit28::setDefaultValues(Form& form)
{
    BoxModel& boxes = form.boxes();
    boxes.setStringValue(4, QStringLiteral("2000"));
    boxes.setStringValue(101, todayText());

    putAddressFromNine(boxes, AddressDefaults::read(programDir_));
}

void Pit28::recalc(Form& form)
{
    recalcPit28(form.boxes());
}

namespace {

using BoxPairs = std::initializer_list<std::pair<int, int>>;

// Attachment box <- PIT-28 box, as text.
void copyTexts(const BoxModel& from, IQuarnDruk& to, BoxPairs pairs)
{
    for (const auto& [target, source] : pairs)
        calls::checkCopied(to.put_StringValue(target, from.stringValue(source)));
}

// PIT-28A and PIT-28B: NIP, year, surname, first name, date of birth.
void copyToRevenueAttachment(const BoxModel& from, IQuarnDruk& to)
{
    copyTexts(from, to, {{1, 1}, {2, 4}, {3, 6}, {4, 7}, {5, 8}});
}

void copyToPitO(const BoxModel& from, IQuarnDruk& to)
{
    copyTexts(from, to, {{1, 1}, {3, 4}, {4, 6}, {5, 7}, {6, 8}});
}

// PIT-D: NIP, the taxpayer's name, date of birth and address.
void copyToPitD(const BoxModel& from, IQuarnDruk& to)
{
    copyTexts(from, to, {{1, 1}, {3, 6}, {4, 7}, {5, 8}, {6, 10}, {7, 11}, {8, 12}, {9, 13}, {10, 14},
                         {11, 15}, {12, 16}, {13, 17}, {14, 18}});
}

// The deductions of PIT-O from revenue (its 27) and from the flat tax (its 46).
void readPitO(IQuarnDruk& from, BoxModel& to)
{
    to.setValue(97, 1);
    to.setValue(44, calls::value(from, 27));
    to.setValue(72, calls::value(from, 46));
}

// Boxes target ... target + 4 := the sum of boxes source ... source + 4 over the four
// stored attachments from index `first`, read through one component of `clsid`.
void retotal(BoxModel& boxes, const CLSID& clsid, int first, int target, int source)
{
    Extended sums[kFlatRateCount] = {};
    for (int k = 0; k < kFlatRateCount; ++k)
        boxes.setValue(target + k, 0);
    const WaitNotice wait(QString::fromUtf8("Trwa przeliczanie załączników.\nCzekaj cierpliwie..."));
    ComPtr<IQuarnDruk> attachment;
    calls::check(com::createInstance(clsid, attachment));
    if (!attachment)
        throw calls::Failed(E_NOINTERFACE);
    for (int i = first; i < first + Pit28::kPerKind; ++i) {
        // A whole-form load empties every box its text does not give, so nothing of the
        // previous attachment is counted again.
        calls::check(attachment->put_Values(unpackAttachmentValues(boxes.stringValue(kAttachmentValuesBox + i))));
        for (int k = 0; k < kFlatRateCount; ++k) {
            sums[k] += RoundToGrosze(calls::value(*attachment.get(), source + k));
            boxes.setValue(target + k, static_cast<double>(sums[k]));
        }
    }
}

} // namespace

void Pit28::retotalPit28A(BoxModel& boxes)
{
    retotal(boxes, CLSID_Pit28A_2000, kFirstPit28A, 19, 9);
}

void Pit28::retotalPit28B(BoxModel& boxes)
{
    retotal(boxes, CLSID_Pit28B_2000, kFirstPit28B, 25, 59);
}

Declaration::Attached Pit28::attachValues(Form& form, const QString& shortName, int ordinal, const QString& values)
{
    return attachToSlot(form,
                        {{"PIT-28A", {kFirstPit28A, kFirstPit28A + 1, kFirstPit28A + 2, kFirstPit28A + 3}},
                         {"PIT-28B", {kFirstPit28B, kFirstPit28B + 1, kFirstPit28B + 2, kFirstPit28B + 3}},
                         {"PIT-O", {kPitO}},
                         {"PIT-D", {kPitD}}},
                        shortName, ordinal, values,
                        [](int index) -> std::optional<AttachmentKind> { return attachmentKind(index, &wholeDeduction); });
}

std::vector<Declaration::KeptAttachment> Pit28::keptAttachments() const
{
    std::vector<KeptAttachment> kept;
    for (int index = 0; index < kAttachmentCount; ++index)
        kept.push_back({index, attachmentKind(index, {}).clsid});
    return kept;
}

AttachmentKind Pit28::attachmentKind(int index, Chooser choose)
{
    AttachmentKind kind;
    kind.index = index;
    kind.handImporter = true;
    if (index >= kFirstPit28A && index < kFirstPit28A + kPerKind) {
        kind.clsid = CLSID_Pit28A_2000;
        kind.copyIdentification = copyToRevenueAttachment;
        kind.readTotals = [](IQuarnDruk&, BoxModel& to) { retotalPit28A(to); };
    } else if (index >= kFirstPit28B && index < kFirstPit28B + kPerKind) {
        kind.clsid = CLSID_Pit28B_2000;
        kind.copyIdentification = copyToRevenueAttachment;
        kind.readTotals = [](IQuarnDruk&, BoxModel& to) { retotalPit28B(to); };
    } else if (index == kPitO) {
        kind.clsid = CLSID_PitO_2000;
        kind.copyIdentification = copyToPitO;
        kind.readTotals = readPitO;
    } else {
        kind.clsid = CLSID_PitD_2000;
        kind.copyIdentification = copyToPitD;
        // The housing expenses of PIT-D deducted from revenue (47) and the housing relief
        // deducted from the flat tax (76): the whole, the taxpayer's or the spouse's part.
        kind.readTotals = pitDTakeOver(std::move(choose), {98, {{{55, 97}, {57, 99}, {58, 100}}}, 47, 76});
    }
    return kind;
}

} // namespace quarn::forms
