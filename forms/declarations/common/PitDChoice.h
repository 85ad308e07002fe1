#pragma once
// The question a declaration asks when it takes over a confirmed PIT-D: which of its
// deductions count for this declaration, the whole (the taxpayer files alone), the
// taxpayer's part or the spouse's part.

#include "interfaces/IQuarnDruk.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>

namespace quarn::forms {

// The choice dialog: the index chosen, -1 for none.
using AttachmentChooser = std::function<int(const QString& title, const QStringList& choices, int defaultIndex)>;

enum class PitDShare { None = -1, Whole = 0, Taxpayer = 1, Spouse = 2 };

// Asks "PIT-D: Które odliczenia pobrać?" (the whole preselected); None without a
// chooser or without an answer.
PitDShare askPitDShare(const AttachmentChooser& choose);

class BoxModel;

// Where a declaration takes a confirmed PIT-D's amounts: the box counting the
// attachment (set to 1), and for each share (whole, taxpayer's, spouse's) the PIT-D
// boxes of the deduction from income and of the relief from tax, read into the
// declaration's boxes `income` and `tax`.
struct PitDTakeOver {
    int countBox;
    std::array<std::pair<int, int>, 3> shares;
    int income;
    int tax;
};

// Counts the PIT-D, asks which share to take and takes it; nothing more without an
// answer.
void takeOverPitD(IQuarnDruk& from, BoxModel& to, const AttachmentChooser& choose, const PitDTakeOver& where);
// The same as an attachment's reading of its totals.
std::function<void(IQuarnDruk&, BoxModel&)> pitDTakeOver(AttachmentChooser choose, PitDTakeOver where);

} // namespace quarn::forms
