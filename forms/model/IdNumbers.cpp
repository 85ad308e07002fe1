/*
 * Validates Polish identification numbers. Each check strips separators, checks that only digits
 * remain and that the length fits, then compares a weighted checksum with the last digit. An empty
 * input always counts as valid. checkPesel also decodes the birth date, taking the century from
 * the month.
 */
#include "IdNumbers.h"

#include <array>
#include <span>

namespace quarn::forms {
namespace {

// The hyphen, space, underscore and no-break space are dropped before checking.
bool isSeparator(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char(' ') || c == QLatin1Char('_') || c == QChar(0x00A0);
}

// Callers use it only at positions shape() has already proven to be ASCII digits.
int digit(const QString& d, int i)
{
    return d.at(i).unicode() - '0';
}

// The weighted sum of the leading digits, mod 11.
int weightedRemainder(const QString& d, std::span<const int> weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += digit(d, static_cast<int>(i)) * weights[i];
    return sum % 11;
}

// Digits only, of the given length; an empty text is no problem.
IdProblem shape(const QString& digits, std::initializer_list<qsizetype> lengths)
{
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return IdProblem::NotDigits;
    for (qsizetype n : lengths)
        if (digits.size() == n)
            return IdProblem::None;
    return IdProblem::Length;
}

} // namespace

// Everything that is not a separator is kept, including letters, so shape() can report them.
QString idDigits(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (!isSeparator(c))
            out += c;
    return out;
}

IdProblem checkNip(const QString& text)
{
    const QString d = idDigits(text);
    if (d.isEmpty())
        return IdProblem::None;
    if (const IdProblem p = shape(d, {10}); p != IdProblem::None)
        return p;
    static constexpr std::array kWeights{6, 5, 7, 2, 3, 4, 5, 6, 7};
    // A remainder of 10 can never be a check digit.
    return weightedRemainder(d, kWeights) == digit(d, 9) ? IdProblem::None : IdProblem::CheckDigit;
}

IdProblem checkPesel(const QString& text, QDate* birth)
{
    const QString d = idDigits(text);
    if (d.isEmpty())
        return IdProblem::None;
    if (const IdProblem p = shape(d, {11}); p != IdProblem::None)
        return p;
    static constexpr std::array kWeights{1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i)
        sum += digit(d, static_cast<int>(i)) * kWeights[i];
    // Example: a sum of 127 needs check digit (10 - 7) % 10 = 3, and a sum of 130 needs 0.
    if ((10 - sum % 10) % 10 != digit(d, 10))
        return IdProblem::CheckDigit;
    // The century is in the month: +80 for the 1800s, +0, +20, +40, +60 for 1900-2299.
    int month = digit(d, 2) * 10 + digit(d, 3);
    static constexpr std::array<std::pair<int, int>, 5> kCenturies{{{80, 1800}, {0, 1900}, {20, 2000}, {40, 2100}, {60, 2200}}};
    int century = -1;
    // Example: month 25 falls in offset 20, so the year is in the 2000s and the month is 5. Months
    // 0 and 13 to 20 match no range and give BirthDate.
    for (const auto& [offset, start] : kCenturies) {
        if (month > offset && month <= offset + 12) {
            century = start;
            month -= offset;
            break;
        }
    }
    const QDate date(century + digit(d, 0) * 10 + digit(d, 1), month, digit(d, 4) * 10 + digit(d, 5));
    if (century < 0 || !date.isValid())
        return IdProblem::BirthDate;
    if (birth)
        *birth = date;
    return IdProblem::None;
}

IdProblem checkRegon(const QString& text)
{
    const QString d = idDigits(text);
    if (d.isEmpty())
        return IdProblem::None;
    if (const IdProblem p = shape(d, {9, 14}); p != IdProblem::None)
        return p;
    static constexpr std::array kWeights9{8, 9, 2, 3, 4, 5, 6, 7};
    static constexpr std::array kWeights14{2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8};
    // Unlike NIP, a remainder of 10 stands for the check digit 0.
    const int r = d.size() == 9 ? weightedRemainder(d, kWeights9) : weightedRemainder(d, kWeights14);
    return r % 10 == digit(d, static_cast<int>(d.size()) - 1) ? IdProblem::None : IdProblem::CheckDigit;
}

} // namespace quarn::forms
