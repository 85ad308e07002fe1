// The six attachments of PIT-36: what the return copies into each before it opens and
// what it takes over from a confirmed one.

#include "Pit36.h"

#include "forms/declarations/common/FormObjectCalls.h"

#include "forms/model/Form.h"
#include "interfaces/ClassIds.h"

#include <utility>

namespace quarn::forms {
namespace {

using Pairs = std::initializer_list<std::pair<int, int>>; // attachment box, return box

void copyPairs(const BoxModel& from, IQuarnDruk& to, Pairs pairs)
{
    for (const auto& [target, source] : pairs)
        calls::checkCopied(to.put_StringValue(target, from.stringValue(source)));
}

// PIT-M: the children's income is shown for both parents unless the attachment says
// it goes to one of them only; then the year and the parent's NIP and name.
void copyToPitM(const BoxModel& from, IQuarnDruk& to, bool spouse)
{
    if (!calls::boolValue(to, 28) && !calls::boolValue(to, 128))
        calls::check(to.put_BoolValue(28, VARIANT_TRUE));
    if (spouse)
        copyPairs(from, to, {{1, 2}, {2, 5}, {3, 24}, {4, 25}, {5, 26}});
    else
        copyPairs(from, to, {{1, 1}, {2, 5}, {3, 12}, {4, 13}, {5, 14}});
}

// The children's income and advances: to both parents' boxes when the attachment
// shares them between both ("obojgu rodzicom"), otherwise to the parent who filed it.
void readPitM(IQuarnDruk& from, BoxModel& to, bool spouse)
{
    if (to.value(38) == 0)
        to.setValue(38, 1);
    const double income = calls::value(from, 29);
    const double advance = calls::value(from, 30);
    const bool bothParents = calls::boolValue(from, 28);
    if (bothParents || !spouse) {
        to.setValue(134, income);
        to.setValue(136, advance);
    }
    if (bothParents || spouse) {
        to.setValue(135, income);
        to.setValue(137, advance);
    }
}

void copyToPitC(const BoxModel& from, IQuarnDruk& to, bool spouse)
{
    if (spouse)
        copyPairs(from, to, {{1, 2}, {2, 24}, {3, 25}, {4, 26}});
    else
        copyPairs(from, to, {{1, 1}, {2, 12}, {3, 13}, {4, 14}});
}

} // namespace

Declaration::Attached Pit36::attachValues(Form& form, const QString& shortName, int ordinal, const QString& values)
{
    return attachToSlot(form,
                        {{"PIT-O", {PitO}}, {"PIT-D", {PitD}}, {"PIT-M", {PitM, SpousePitM}}, {"PIT-C", {PitC, SpousePitC}}},
                        shortName, ordinal, values, [](int index) { return attachmentKind(index, &wholeDeduction); });
}

std::vector<Declaration::KeptAttachment> Pit36::keptAttachments() const
{
    std::vector<KeptAttachment> kept;
    for (int index : std::initializer_list<int>{PitO, PitO + 4, PitD, PitD + 4, PitM, SpousePitM, PitC, SpousePitC})
        if (const std::optional<AttachmentKind> kind = attachmentKind(index, {}))
            kept.push_back({index, kind->clsid});
    return kept;
}

std::optional<AttachmentKind> Pit36::attachmentKind(int index, Chooser choose)
{
    if (index < 0 || index >= kAttachmentSlots)
        return std::nullopt;
    AttachmentKind kind;
    kind.index = index;
    const bool spouse = index >= 4;
    switch (index % 4) {
    case PitO:
        kind.clsid = CLSID_PitO_2000;
        kind.copyIdentification = copyToPitO;
        kind.readTotals = [](IQuarnDruk& from, BoxModel& to) { readPitO(from, to, {39, 146, 147, 190, 191}); };
        break;
    case PitD:
        kind.clsid = CLSID_PitD_2000;
        kind.copyIdentification = copyToPitD;
        kind.readTotals = [choose = std::move(choose)](IQuarnDruk& from, BoxModel& to) {
            readPitD(from, to, {37, 154, 192}, choose);
        };
        break;
    case PitM:
        kind.clsid = CLSID_PitM_2000;
        kind.copyIdentification = [spouse](const BoxModel& from, IQuarnDruk& to) { copyToPitM(from, to, spouse); };
        kind.readTotals = [spouse](IQuarnDruk& from, BoxModel& to) { readPitM(from, to, spouse); };
        break;
    default:
        kind.clsid = CLSID_PitC_2000;
        kind.copyIdentification = [spouse](const BoxModel& from, IQuarnDruk& to) { copyToPitC(from, to, spouse); };
        kind.readTotals = [spouse](IQuarnDruk& from, BoxModel& to) {
            to.setValue(spouse ? 139 : 138, calls::value(from, 11));
        };
        break;
    }
    return kind;
}

} // namespace quarn::forms
