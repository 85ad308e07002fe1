/*
 * Reads and writes script numbers. readNumber checks the text character by character, builds a
 * plain ASCII copy with a point and hands it to from_chars. The writers take 18 significant digits
 * from to_chars, round them half up in decimal with roundedDigits and lay the digits out
 * themselves. formatGeneral and the tolerant reading use the regional decimal separator, while
 * fixedText, and so formatMask, always write a point.
 */
#include "print/script/ScriptNumbers.h"

#include "platform/RegionalSettings.h"
#include "print/script/ScriptText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace quarn::script {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Converts a validated ASCII number ("123.45E-6", no sign) to extended.
bool convert(const std::string& ascii, bool negative, long double& value)
{
    long double v = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    // A minus sign after the exponent mark means the value underflowed, so "1e-99999" reads as 0;
    // any other out-of-range text, such as "1e99999", is rejected.
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as 0; too large is no number the scripts can use.
        const auto e = ascii.find_first_of("eE");
        if (e != std::string::npos && ascii.find('-', e) != std::string::npos)
            v = 0;
        else
            return false;
    } else if (ec != std::errc() || end != ascii.data() + ascii.size()) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

// Reads blanks, sign, mantissa with `point` as the separator, exponent and, when
// allowed, trailing blanks. requireFraction: a separator must be followed by digits
// and preceded by digits (the strict reading).
bool readNumber(QStringView t, QChar point, bool strict, long double& value)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && t[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    // The ASCII copy holds the digits, a point, "e" and the exponent sign; the sign of the
    // mantissa is kept apart and applied in convert.
    std::string ascii;
    int intDigits = 0;
    while (i < n && isDigit(t[i])) {
        ascii += static_cast<char>(t[i++].unicode());
        ++intDigits;
    }
    int fracDigits = 0;
    bool hasPoint = false;
    if (i < n && t[i] == point) {
        hasPoint = true;
        ++i;
        ascii += '.';
        while (i < n && isDigit(t[i])) {
            ascii += static_cast<char>(t[i++].unicode());
            ++fracDigits;
        }
    }
    // The strict reading needs digits before the separator, and after it when there is one, so
    // "5." and ".5" both fail; the system reading needs only one digit anywhere, so both pass.
    if (strict ? (intDigits == 0 || (hasPoint && fracDigits == 0)) : intDigits + fracDigits == 0)
        return false;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        ascii += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ascii += static_cast<char>(t[i++].unicode());
        int expDigits = 0;
        while (i < n && isDigit(t[i])) {
            ascii += static_cast<char>(t[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (!strict)
        while (i < n && t[i] == u' ')
            ++i;
    if (i != n)
        return false;
    // The digit checks above ensure that ascii holds at least one digit, so front() is valid; ".5"
    // is converted as "0.5".
    if (ascii.front() == '.')
        ascii.insert(ascii.begin(), '0');
    return convert(ascii, negative, value);
}

QChar decimalSeparator() { return RegionalSettings::current().decimalSeparator; }

// The decimal digits of |value| as the number formats of the scripts' platform make
// them: 18 significant digits, then rounded half up to `keep` digits counted from the
// first one (keep may be 0 or less). Returns the digits and the exponent of the first.
struct Decimal {
    std::string digits; // no leading zeros; "0" for zero
    int exponent = 0;
};

Decimal rawDigits(long double value)
{
    if (value == 0 || !std::isfinite(value))
        return {"0", 0};
    char buf[64];
    // Seventeen digits after the point give 18 significant digits: 2.5 becomes
    // "2.50000000000000000e+00", so the digits are "25" followed by 16 zeros, with exponent 0.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    const std::string s(buf, r.ptr);
    const auto ePos = s.find('e');
    return {s.substr(0, 1) + s.substr(2, ePos - 2), std::stoi(s.substr(ePos + 1))};
}

Decimal roundedDigits(long double value, int keep)
{
    Decimal d = rawDigits(value);
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    if (keep < 0)
        return {"0", 0};
    // Rounds half up on the first dropped digit, and a carry through nines adds a leading 1: 9.5
    // kept to 1 digit gives "10" with exponent 1.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<std::size_t>(i)] == '9') {
                d.digits[static_cast<std::size_t>(i)] = '0';
            } else {
                ++d.digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) { // carried past the first digit
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    // Keeping 0 digits without a carry leaves no digits, which means zero: 0.4 kept to 0 digits
    // gives "0", while 0.6 carries to "1".
    if (d.digits.empty())
        return {"0", 0};
    return d;
}

// |value| with exactly `decimals` decimals and a point.
std::string fixedText(long double value, int decimals)
{
    // keep counts the digits down to the last decimal place. For 1.25 with 1 decimal the exponent
    // is 0, so 2 digits are kept; they round to "13", which is written as "1.3". In the same way,
    // 0.25 gives "0.3".
    Decimal d = roundedDigits(value, rawDigits(value).exponent + 1 + decimals);
    if (d.digits == "0")
        d.exponent = 0;
    std::string intPart;
    std::string fracPart;
    // Positions run from the highest integer place (at least the units) down to the last decimal;
    // places outside the digits are zeros, so 0.25 gets a leading "0".
    for (int pos = std::max(d.exponent, 0); pos >= -decimals; --pos) {
        const int index = d.exponent - pos;
        const char c = (index >= 0 && index < static_cast<int>(d.digits.size())) ? d.digits[static_cast<std::size_t>(index)] : '0';
        (pos >= 0 ? intPart : fracPart) += c;
    }
    return decimals > 0 ? intPart + '.' + fracPart : intPart;
}

} // namespace

bool readStrict(QStringView text, long double& value)
{
    return readNumber(text, u'.', true, value);
}

bool readSystem(QStringView text, long double& value)
{
    return readNumber(text, decimalSeparator(), false, value);
}

long double readSystemDef(QStringView text)
{
    long double v = 0;
    return readSystem(text, v) ? v : 0;
}

namespace {

bool tolerant(QStringView text, long double& value)
{
    QString t = text.toString();
    const QChar sep = decimalSeparator();
    // Only the first "." and the first "," are swapped, so "1.234,5" gets two separators and reads
    // as no number.
    const qsizetype point = t.indexOf(u'.');
    if (point >= 0)
        t[point] = sep;
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0)
        t[comma] = sep;
    return readSystem(trimmed(t), value);
}

} // namespace

long double readTolerant(QStringView text)
{
    long double v = 0;
    return tolerant(text, v) ? v : 0;
}

bool isTolerantNumber(QStringView text)
{
    long double v = 0;
    return tolerant(text, v);
}

QString formatGeneral(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
    const Decimal d = roundedDigits(value, 15);
    std::string digits = d.digits;
    const int exponent = d.exponent;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QChar sep = decimalSeparator();
    QString out;
    if (value < 0)
        out += u'-';
    if (exponent >= 15 || exponent < -5) {
        out += QChar(digits[0]);
        if (digits.size() > 1) {
            out += sep;
            out += QString::fromLatin1(digits.data() + 1, static_cast<qsizetype>(digits.size() - 1));
        }
        out += u'E';
        out += QString::number(exponent);
        return out;
    }
    // 1234.5 gives the digits "12345" with exponent 3: four integer digits "1234", then the
    // separator and "5"; 1200 pads "12" with two zeros.
    if (exponent >= 0) {
        const auto intLen = static_cast<std::size_t>(exponent + 1);
        std::string intPart = digits.substr(0, std::min(intLen, digits.size()));
        intPart.append(intLen - intPart.size(), '0');
        out += QString::fromLatin1(intPart.data(), static_cast<qsizetype>(intPart.size()));
        if (digits.size() > intLen) {
            out += sep;
            out += QString::fromLatin1(digits.data() + intLen, static_cast<qsizetype>(digits.size() - intLen));
        }
        return out;
    }
    out += u'0';
    out += sep;
    // For a negative exponent e, -e-1 zeros follow the separator: 0.00001 has exponent -5 and
    // gives "0", the separator, four zeros and "1".
    out += QString(-exponent - 1, u'0');
    out += QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    return out;
}

QString formatMask(const QString& mask, long double value)
{
    const qsizetype point = mask.indexOf(u'.');
    const int intPlaces = static_cast<int>((point < 0 ? QStringView(mask) : QStringView(mask).left(point)).count(u'#'));
    const int decPlaces = point < 0 ? 0 : static_cast<int>(QStringView(mask).mid(point).count(u'#'));
    const int width = intPlaces + (point < 0 ? 0 : 1 + decPlaces);
    const bool negative = value < 0;

    // fixedText works on the absolute value, so written has no sign; the sign is placed after
    // masking.
    const std::string text = fixedText(value, decPlaces);
    QString written = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (written.size() < width)
        written.prepend(QString(width - written.size(), u' '));
    // A number too wide for the mask is returned unmasked: 12.5 under "#.##" gives "12.50".
    if (written.size() > width)
        return negative ? u'-' + written : written;

    QString result;
    qsizetype next = 0;
    bool digitTaken = false;
    for (const QChar m : mask) {
        if (m == u'#' || m == u'.') {
            if (next < written.size()) {
                const QChar c = written[next++];
                digitTaken = digitTaken || isDigit(c);
                result += c;
            }
        } else if (m == u',') {
            // Mask "#,###" with 12: written is "  12"; the first "#" and the comma give blanks, so
            // the result is "   12". For -12, the blank before "1" becomes "-", giving "  -12".
            result += digitTaken ? u',' : u' ';
        } else {
            result += m;
        }
    }
    if (negative) {
        if (result.startsWith(u' ')) {
            qsizetype firstNonBlank = 0;
            while (firstNonBlank < result.size() && result[firstNonBlank] == u' ')
                ++firstNonBlank;
            result[firstNonBlank - 1] = u'-';
        } else {
            // With no leading blank there is no room for the sign, so it goes in front of the
            // unmasked number instead.
            result = u'-' + written;
        }
    }
    return result;
}

bool toInt(long double value, int& n)
{
    // The range test is negated so that NaN, which fails every comparison, is rejected too.
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
        return false;
    if (value != std::trunc(value))
        return false;
    n = static_cast<int>(value);
    return true;
}

} // namespace quarn::script
