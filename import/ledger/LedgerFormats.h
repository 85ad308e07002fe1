#pragma once
// The ledger's NIP and date texts as the declarations show them.

#include <QString>

namespace quarn::ledger {

// A date of the ledger files: day, month, year.
struct LedgerDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// "XXX-XXX-XX-XX" from the digits of a NIP, whatever dashes it had; a part beyond the
// digits stays empty, so an empty NIP gives "---".
QString FormatNip(const QString& text);

// "DD.MM.YYYY" for a day 1..31, month 1..12 and year 1800..2500; otherwise the empty
// date "  .  .    ".
QString FormatDate(const LedgerDate& date);

// A text of exactly ten characters gets "." as its 3rd and 6th character; any other
// text is returned as it is.
QString FixDateDots(const QString& text);

} // namespace quarn::ledger
