#pragma once
// The scale file "podatek.ini" beside the calculator library: one section per year,
// "SKALA_PODATKU_" and the year, with the number of brackets under "ILE" and bracket n
// under the keys "<n>_OD", "<n>_DO", "<n>_TAX" and "<n>_ADD".

#include "TaxScale.h"

#include <QChar>
#include <QString>

namespace quarn {
class IniFile;
}

namespace quarn::calc {

inline constexpr char kTaxScaleFileName[] = "podatek.ini";

QString taxScaleSection(int year);

// A number of the scale file. The first "." and the first "," each become the decimal
// separator, so "12.5" and "12,5" read alike under either convention; thousands
// separators and currency signs are not numbers. Anything unreadable is 0.
double readScaleNumber(QString text, QChar decimalSeparator);

// Reads the scale of year into scale. A missing section or key reads as 0, a count
// over TaxScale::kMaxBrackets as that many. A negative count is an error of the file:
// the scale is left empty and the result is false.
bool readTaxScale(const IniFile& file, int year, TaxScale& scale);

} // namespace quarn::calc
