#pragma once
// Flat-rate revenue from the ledger: the year's ledger lines summed per rate, after the
// user says which ledger column carries revenue at which rate, and the totals written
// with the company's identification into PIT-28A or PIT-28B; PIT-16A takes the
// company's identification only.

#include "ImportTarget.h"
#include "ImportUi.h"
#include "MovaxGet.h"

#include "import/ledger/LedgerRecords.h"

#include <QString>

#include <array>

namespace quarn::movax {

// "2000kpr.7": the ledger entries of one month.
QString LedgerMonthFileName(int year, int month);

// The dialog's initial rows: 8.5 % in column 7, 5.5 % in column 8, 3.0 % in none.
FlatRateSettings initialFlatRateSettings();

// The total of one setting and the rate it was summed under (0 while nothing matched).
struct FlatRateTotal {
    double total = 0;
    double rate = 0;
};
using FlatRateTotals = std::array<FlatRateTotal, 3>;

// Adds the two amounts of a ledger line, each to the first setting whose column is the
// amount's (a setting without a column or with no rate takes nothing).
void addLedgerEntry(const FlatRateSettings& settings, const ledger::LedgerEntryRecord& entry, FlatRateTotals& totals);

// Sums the months first..last (clamped to 1..12) of the company's ledger: a missing
// month file is skipped, a damaged one throws LedgerError. The progress steps once a
// month; none when it was cancelled.
std::optional<FlatRateTotals> sumLedgerMonths(const QString& companyDir, int year, int firstMonth, int lastMonth,
                                              const FlatRateSettings& settings, ImportProgress& progress);

// The dialog, then the summation of the chosen company's year 2000 with its progress
// window.
struct FlatRateSum {
    enum Outcome { Summed, DialogCancelled, ProgressCancelled };
    Outcome outcome = Summed;
    FlatRateTotals totals{};
};
FlatRateSum SumFlatRateRevenue(TMOVAX2000Get& reader);

// The boxes of the four rates on a form (3.0, 5.5, 8.5 and 20 %): each total whose rate
// is one of them goes to its box, a later setting replacing an earlier one of the same
// rate; a total at any other rate goes nowhere.
struct RateBoxes {
    int rate3, rate5_5, rate8_5, rate20;
};
void writeFlatRateTotals(ImportTarget& target, const FlatRateTotals& totals, const RateBoxes& boxes);

// "MIEJSCOWOSC, ULICA DOM[/LOKAL], KOD POCZTA" of the company's seat.
QString companyAddressLine(TMOVAX2000Get& reader);

void importPit28A(TMOVAX2000Get& reader, ImportTarget& target);
void importPit28B(TMOVAX2000Get& reader, ImportTarget& target);
void importPit16A(TMOVAX2000Get& reader, ImportTarget& target);

} // namespace quarn::movax
