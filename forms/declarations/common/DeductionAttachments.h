#pragma once
// The deduction attachments the annual returns share, PIT-O (deductions from income
// and from tax) and PIT-D (housing expenses): what a return copies into them before
// they open, and what it takes over from a confirmed one into its own boxes.

#include "forms/model/BoxModel.h"
#include "interfaces/IQuarnDruk.h"

#include <QStringList>

#include <functional>

namespace quarn::forms {

// The choice dialog: the index chosen, -1 for none.
using Chooser = std::function<int(const QString& title, const QStringList& choices, int defaultIndex)>;

// PIT-O: both NIPs, the year, the taxpayer's and the spouse's names and dates of birth
// (the return's boxes 1, 2, 5, 12-14, 24-26).
void copyToPitO(const BoxModel& from, IQuarnDruk& to);

// PIT-D: who files it (the taxpayer unless the attachment says otherwise), both NIPs,
// then the personal data of both spouses (the return's 12-35 into 3-26).
void copyToPitD(const BoxModel& from, IQuarnDruk& to);

// Where a return keeps what a confirmed PIT-O gives.
struct PitOBoxes {
    int counter;      // the number of PIT-O attached, set to 1
    int income;       // deductions from the taxpayer's income (its 27)
    int incomeSpouse; // from the spouse's (its 28)
    int tax;          // deductions from the taxpayer's tax (its 46)
    int taxSpouse;    // from the spouse's (its 47)
};
void readPitO(IQuarnDruk& from, BoxModel& to, const PitOBoxes& boxes);

// Where a return keeps what a confirmed PIT-D gives: the counter is set to 1, then
// `choose` says which deductions to take (the whole, the taxpayer's part, the
// spouse's part); without a choice the amounts stay as they were.
struct PitDBoxes {
    int counter;
    int income; // housing expenses deducted from income
    int tax;    // housing relief deducted from tax
};
void readPitD(IQuarnDruk& from, BoxModel& to, const PitDBoxes& boxes, const Chooser& choose);

} // namespace quarn::forms
