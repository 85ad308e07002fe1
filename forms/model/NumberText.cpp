/*
 * Converts box amounts between double and text using the regional decimal and thousands
 * separators. The code rounds to a number of decimals, formats by a display pattern, and writes
 * the plain text of an edit box. It also parses typed text, and fits() judges a partly typed
 * amount against the box's digit limits. parseBoxNumber reduces the regional separators to one
 * decimal separator and then hands the text to parseDecimal.
 */
#include "NumberText.h"

#include "shared/Rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace quarn::forms {
namespace {

constexpr int kMaxDecimals = 15;

// Repeated multiplication. Every power up to 10^15 is exact in a double.
double powerOfTen(int n)
{
    double p = 1.0;
    for (int i = 0; i < n; ++i)
        p *= 10.0;
    return p;
}

// |value|, already rounded to `decimals`, as plain digits with a "." (no sign).
QString fixedDigits(double value, int decimals)
{
    return QString::number(std::fabs(value), 'f', decimals);
}

// Inserts from the right every three digits. Example: "1234567" becomes "1234 567" and then "1 234
// 567". A null separator leaves the digits ungrouped.
void groupThousands(QString& whole, QChar separator)
{
    if (separator.isNull())
        return;
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, separator);
}

} // namespace

// Non-finite values come back unchanged, and decimals are clamped to 0-15. Two decimals go through
// RoundToGrosze, every other count through RoundToStep at the scaled value.
double roundToDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const double scale = powerOfTen(decimals);
    const double scaled = value * scale;
    // From 2^52 up a double has no fraction left at that scale: nothing to round, and
    // rounding again would only move the value by its last bits.
    if (!(std::fabs(scaled) < 4503599627370496.0))
        return value;
    if (decimals == 2)
        return RoundToGrosze(value);
    return RoundToStep(1.0, scaled) / scale;
}

// A ',' anywhere turns grouping on. A '0' before the point raises the minimum integer digits, a
// '0' after it raises both decimal limits, and a '#' after it only the maximum. Example: ",0.00"
// gives grouping, 1 integer digit and exactly 2 decimals, while "#.######" gives 0 integer digits
// and 0 to 6 decimals.
DisplayFormat::DisplayFormat(const QString& format) : source_(format)
{
    bool fraction = false;
    for (const QChar c : format) {
        if (c == QLatin1Char(',')) {
            grouping_ = true;
        } else if (c == QLatin1Char('.')) {
            fraction = true;
        } else if (c == QLatin1Char('0')) {
            if (fraction) {
                ++minDecimals_;
                ++maxDecimals_;
            } else {
                ++minIntegerDigits_;
            }
        } else if (c == QLatin1Char('#') && fraction) {
            ++maxDecimals_;
        }
    }
    maxDecimals_ = std::min(maxDecimals_, kMaxDecimals);
    minDecimals_ = std::min(minDecimals_, maxDecimals_);
}

QString DisplayFormat::format(double value, const RegionalSettings& rs) const
{
    if (!std::isfinite(value))
        return QString::number(value);
    // A general format prints up to 15 significant digits with the regional decimal separator and
    // no grouping.
    if (isGeneral()) {
        QString text = QString::number(value, 'g', 15);
        text.replace(QLatin1Char('.'), rs.decimalSeparator);
        return text;
    }
    // Rounds to the maximum decimals, trims trailing zeros down to the minimum, and strips leading
    // zeros. A lone "0" is dropped when no integer digit is required. Example: "#.######" prints
    // 0.5 as ",5" with a comma separator.
    const double rounded = roundToDecimals(value, maxDecimals_);
    const QString digits = fixedDigits(rounded, maxDecimals_);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    while (fraction.size() > minDecimals_ && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole == QLatin1String("0") && minIntegerDigits_ == 0)
        whole.clear();
    while (whole.size() < minIntegerDigits_)
        whole.prepend(QLatin1Char('0'));
    if (grouping_)
        groupThousands(whole, rs.thousandSeparator);
    QString out;
    // The sign comes from the rounded value, so an amount that rounds to zero, even -0, gets no
    // minus.
    if (rounded < 0.0)
        out += QLatin1Char('-');
    out += whole;
    if (!fraction.isEmpty())
        out += rs.decimalSeparator + fraction;
    return out;
}

// A value that rounds to zero gives empty text. Trailing fractional zeros and a bare point are
// trimmed, and there is no grouping. Example: 12.50 with 2 decimals and a comma gives "12,5".
QString plainEditText(double value, int decimals, const RegionalSettings& rs)
{
    if (!std::isfinite(value))
        return QString::number(value);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const double rounded = roundToDecimals(value, decimals);
    if (rounded == 0.0)
        return {};
    QString digits = fixedDigits(rounded, decimals);
    if (digits.contains(QLatin1Char('.'))) {
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    digits.replace(QLatin1Char('.'), rs.decimalSeparator);
    return rounded < 0.0 ? QStringLiteral("-") + digits : digits;
}

// Accepts leading spaces, an optional sign (a '+' is dropped), digits with at most one decimal
// separator, and an optional exponent with digits. Nothing may follow. The text is rebuilt in
// ASCII with '.' for std::from_chars. Example: "1,5e3" with ',' becomes "1.5e3", which is 1500.
std::optional<double> parseDecimal(const QString& text, QChar decimalSeparator)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            ascii += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ascii += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == decimalSeparator && !point) {
            ascii += '.';
            point = true;
        } else {
            break;
        }
    }
    // A sign or separator with no digit, such as "-" or ",", gives no number.
    if (!digits)
        return std::nullopt;
    if (ascii.back() == '.')
        ascii.pop_back(); // "5," reads as 5
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ascii += static_cast<char>(text.at(i++).unicode());
        bool exponentDigits = false;
        for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
            ascii += static_cast<char>(text.at(i).unicode());
            exponentDigits = true;
        }
        if (!exponentDigits)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0.0;
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // An out-of-range exponent such as "1e999" fails here and gives no number.
    if (ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Judges a partly typed amount. A minus is allowed only first and only when sign is set. Digits on
// each side are counted against integerDigits and decimals. One separator is allowed, and only
// when decimals is positive.
bool EditableNumber::fits(QStringView text, const RegionalSettings& rs) const
{
    qsizetype i = 0;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        if (!sign)
            return false;
        ++i;
    }
    int whole = 0, fraction = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (separator ? ++fraction > decimals : ++whole > integerDigits)
                return false;
            continue;
        }
        // Besides the regional separator, '.' and ',' both mean the decimal point unless that
        // character is the thousands separator. With decimal ',' and thousands ' ', "12.5" fits.
        const bool isSeparator = c == rs.decimalSeparator
            || ((c == QLatin1Char('.') || c == QLatin1Char(',')) && c != rs.thousandSeparator);
        if (!isSeparator || separator || decimals <= 0)
            return false;
        separator = true;
    }
    // The maximum is checked on the parsed value of the text typed so far.
    if (hasMaximum) {
        const std::optional<double> n = parseBoxNumber(text.toString(), rs);
        if (n && *n > maximum)
            return false;
    }
    return true;
}

// Trailing blanks are cut and thousands separators removed; if the thousands separator is a blank,
// any blank counts. The remaining '.' and ',' become the decimal separator. Example: decimal ','
// with thousands ' ' turns "1 234.56" into "1234,56", which reads as 1234.56.
std::optional<double> parseBoxNumber(const QString& text, const RegionalSettings& rs)
{
    QString t = text;
    while (!t.isEmpty() && isBlank(t.back()))
        t.chop(1);
    const QChar dec = rs.decimalSeparator;
    const QChar thousands = rs.thousandSeparator;
    if (!thousands.isNull() && thousands != dec) {
        if (isBlank(thousands)) {
            // Any blank counts as the space that separates thousands.
            t.removeIf([](QChar c) { return isBlank(c); });
        } else {
            t.remove(thousands);
        }
    }
    if (thousands != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), dec);
    if (thousands != QLatin1Char(','))
        t.replace(QLatin1Char(','), dec);
    // An empty box and a lone minus both read as zero, so a half-typed amount is never unparsable.
    if (t.isEmpty())
        return 0.0;
    if (t == QLatin1String("-"))
        return -0.0;
    return parseDecimal(t, dec);
}

} // namespace quarn::forms
