#include "PitDChoice.h"

#include "FormObjectCalls.h"

#include "forms/model/BoxModel.h"

namespace quarn::forms {

PitDShare askPitDShare(const AttachmentChooser& choose)
{
    if (!choose)
        return PitDShare::None;
    const int choice = choose(QString::fromUtf8("PIT-D: Które odliczenia pobrać?"),
                              {QString::fromUtf8("Całość (podatnik rozlicza się samodzielnie)"),
                               QString::fromUtf8("Część przypadającą podatnikowi"),
                               QString::fromUtf8("Część przypadającą małżonkowi")},
                              0);
    if (choice < 0 || choice > 2)
        return PitDShare::None;
    return static_cast<PitDShare>(choice);
}

void takeOverPitD(IQuarnDruk& from, BoxModel& to, const AttachmentChooser& choose, const PitDTakeOver& where)
{
    to.setValue(where.countBox, 1);
    const PitDShare share = askPitDShare(choose);
    if (share == PitDShare::None)
        return;
    const auto& [income, tax] = where.shares[static_cast<std::size_t>(share)];
    to.setValue(where.income, calls::value(from, income));
    to.setValue(where.tax, calls::value(from, tax));
}

std::function<void(IQuarnDruk&, BoxModel&)> pitDTakeOver(AttachmentChooser choose, PitDTakeOver where)
{
    return [choose = std::move(choose), where](IQuarnDruk& from, BoxModel& to) { takeOverPitD(from, to, choose, where); };
}

} // namespace quarn::forms
