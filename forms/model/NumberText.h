#pragma once
// Numbers of numeric boxes as text: the display format that shows a value, the plain
// edit text the box is typed in, and the reading of a number from a stored or typed
// text. All of them use the program's regional separators.

#include "platform/RegionalSettings.h"

#include <QString>

#include <optional>

namespace quarn::forms {

// value rounded half away from zero to `decimals` places (0 … 15), through the shared
// rounding routines: what a box holding value shows and reads back.
double roundToDecimals(double value, int decimals);

// The display format of a numeric box: ",0.00" (digit grouping, two decimals), ",0",
// "0.00", "0", "#.######" (up to six decimals, no leading zero, nothing for 0). A "0"
// is a digit always shown, a "#" a digit shown when significant, a "," anywhere turns
// on grouping by thousands. An empty format shows the shortest general form.
class DisplayFormat {
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString& format);

    const QString& source() const { return source_; }
    bool isGeneral() const { return source_.isEmpty(); }
    int maxDecimals() const { return maxDecimals_; }

    QString format(double value, const RegionalSettings& rs = RegionalSettings::current()) const;

private:
    QString source_;
    bool grouping_ = false;
    int minIntegerDigits_ = 0;
    int minDecimals_ = 0;
    int maxDecimals_ = 0;
};

// The text a numeric box is edited in: the value with at most `decimals` decimals,
// no grouping, empty for 0.
QString plainEditText(double value, int decimals, const RegionalSettings& rs = RegionalSettings::current());

// Reads a number as a numeric box takes it from a stored or typed text: trailing
// blanks dropped, thousands separators removed (unless the same as the decimal
// separator), "." and "," read as the decimal separator (each unless it is the
// thousands separator), empty text as 0 and "-" as -0. No value when the rest is not
// a number (or not a finite one).
std::optional<double> parseBoxNumber(const QString& text, const RegionalSettings& rs = RegionalSettings::current());

// What a numeric box lets the user type or paste: plain digits, at most
// `integerDigits` before one decimal separator (the regional one, or "." or ","
// unless that is the thousands separator) and at most `decimals` after it, and a
// sign only in front and only where `sign` allows one. Empty text and a lone sign are
// the beginnings of a number and fit.
struct EditableNumber {
    // 9 999 999 999 999 fits, and every amount of that size stays exact in a double.
    static constexpr int kIntegerDigits = 13;

    int decimals = 2;
    bool sign = true;
    int integerDigits = kIntegerDigits;
    // The largest amount the text may read as (a percentage, a count).
    bool hasMaximum = false;
    double maximum = 0;

    bool fits(QStringView text, const RegionalSettings& rs = RegionalSettings::current()) const;
};

// Reads a plain decimal number written with the given decimal separator: optional
// leading spaces, sign, digits with at most one separator, optional exponent.
std::optional<double> parseDecimal(const QString& text, QChar decimalSeparator);

} // namespace quarn::forms
