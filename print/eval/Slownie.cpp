#include "print/eval/Slownie.h"

#include "shared/Rounding.h"

#include <cmath>

namespace quarn {

namespace {

const char16_t* const kDigits[10] = {
    u"", u"jeden", u"dwa", u"trzy", u"cztery", u"pięć", u"sześć", u"siedem", u"osiem", u"dziewięć",
};

// Hundreds 3 to 9 are the digit word with "sta" or "set".
const char16_t* const kHundreds[10] = {
    u"", u"sto", u"dwieście", u"trzysta", u"czterysta",
    u"pięćset", u"sześćset", u"siedemset", u"osiemset", u"dziewięćset",
};

// Tens 5 to 9 are the digit word with "dziesiąt".
const char16_t* const kTens[10] = {
    u"", u"", u"dwadzieścia", u"trzydzieści", u"czterdzieści",
    u"pięćdziesiąt", u"sześćdziesiąt", u"siedemdziesiąt", u"osiemdziesiąt", u"dziewięćdziesiąt",
};

// Ten to nineteen: a stem with "naście", except ten itself.
const char16_t* const kTeens[10] = {
    u"dziesięć", u"jedenaście", u"dwanaście", u"trzynaście", u"czternaście",
    u"piętnaście", u"szesnaście", u"siedemnaście", u"osiemnaście", u"dziewiętnaście",
};

struct Scale {
    const char16_t* stem;
    const char16_t* endings[3];
};

// Billions, millions, thousands, units.
const Scale kScales[4] = {
    {u"miliard", {u"", u"y", u"ów"}},
    {u"milion", {u"", u"y", u"ów"}},
    {u"tysi", {u"ąc", u"ące", u"ęcy"}},
    {u"", {u"", u"", u""}},
};

// 0-based grammatical form of a group: 0 for exactly one, 1 for units 2 to 4 outside
// the teens, 2 for everything else.
int formOf(int hundreds, int tens, int units)
{
    if (tens == 1 || units == 0 || units >= 5)
        return 2;
    if (units == 1)
        return (hundreds == 0 && tens == 0) ? 0 : 2;
    return 1;
}

// Words of 0 ≤ value ≤ 999 999 999 999, group by group.
QString wordsOf(std::int64_t value)
{
    QString result;
    const std::int64_t groups[4] = {
        value / 1000000000 % 1000, value / 1000000 % 1000, value / 1000 % 1000, value % 1000,
    };
    for (int g = 0; g < 4; ++g) {
        const int hundreds = static_cast<int>(groups[g] / 100);
        const int tens = static_cast<int>(groups[g] / 10 % 10);
        const int units = static_cast<int>(groups[g] % 10);
        QString words = QString::fromUtf16(kHundreds[hundreds]);
        if (tens == 1) {
            words += QString::fromUtf16(kTeens[units]);
        } else {
            words += QString::fromUtf16(kTens[tens]);
            words += QString::fromUtf16(kDigits[units]);
        }
        if (words.isEmpty())
            continue; // a group of 000 adds nothing, not even its scale word
        const Scale& scale = kScales[g];
        words += QString::fromUtf16(scale.stem);
        words += QString::fromUtf16(scale.endings[formOf(hundreds, tens, units)]);
        result += words;
        result += QLatin1Char(' ');
    }
    return result;
}

} // namespace

QString NumberInWords(std::int32_t value)
{
    const std::int64_t v = value;
    return wordsOf(v < 0 ? -v : v);
}

QString AmountInWords(long double amount)
{
    constexpr double kLargest = 999999999999.99;
    const double a = std::fabs(static_cast<double>(amount));
    if (!(a <= kLargest + 0.005))
        return {};
    const auto grosze = static_cast<std::int64_t>(std::llround(RoundToGrosze(a) * 100.0));
    const std::int64_t zlote = grosze / 100;
    const std::int64_t rest = grosze % 100;
    if (zlote > 999999999999)
        return {};
    QString result = wordsOf(zlote) + QStringLiteral("zł");
    if (rest != 0)
        result += QLatin1Char(' ') + wordsOf(rest) + QStringLiteral("gr");
    return result;
}

} // namespace quarn
