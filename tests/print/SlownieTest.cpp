/*
 * Checks how Polish amounts and integers are spelled out. AmountInWords rounds to whole grosze,
 * drops the sign and writes złote and grosze, each part omitted when it is zero, though "zł"
 * always stays. Words inside a group of three digits run together and groups are separated by
 * spaces. Amounts from 1e12 up, infinity and NaN give empty text. NumberInWords spells an integer
 * with a trailing space, gives empty text for 0 and ignores the sign.
 */
#include "print/eval/Slownie.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using quarn::AmountInWords;
using quarn::NumberInWords;

// One amount and the exact UTF-8 words expected for it.
struct AmountCase {
    long double amount;
    const char* words;
};

TEST(Slownie, AmountInWords)
{
    // Grosze are rounded half up from the decimal value: 10.999 becomes 1100 grosze, "jedenaście
    // zł", and 0.005 becomes one grosz. Halves such as 524.685, whose double lies just below the
    // decimal, still round up to 69 gr. The largest amount spelled is 999999999999.99, with four
    // groups.
    const AmountCase cases[] = {
        {1234.56L, "jedentysiąc dwieścietrzydzieścicztery zł pięćdziesiątsześć gr"},
        {0.05L, "zł pięć gr"},
        {0, "zł"},
        {100, "sto zł"},
        {200, "dwieście zł"},
        {300, "trzysta zł"},
        {400, "czterysta zł"},
        {500, "pięćset zł"},
        {900, "dziewięćset zł"},
        {110, "stodziesięć zł"},
        {115, "stopiętnaście zł"},
        {2000, "dwatysiące zł"},
        {5000, "pięćtysięcy zł"},
        {12000, "dwanaścietysięcy zł"},
        {21000, "dwadzieściajedentysięcy zł"},
        {22000, "dwadzieściadwatysiące zł"},
        {101000, "stojedentysięcy zł"},
        {1000000, "jedenmilion zł"},
        {3000000, "trzymiliony zł"},
        {5000000, "pięćmilionów zł"},
        {1000000000, "jedenmiliard zł"},
        {2000000000, "dwamiliardy zł"},
        {1001001, "jedenmilion jedentysiąc jeden zł"},
        {-15.5L, "piętnaście zł pięćdziesiąt gr"},
        {10.999L, "jedenaście zł"},
        {0.005L, "zł jeden gr"}, // a half grosz rounds upwards
        {1.005, "jeden zł jeden gr"},
        {0.004L, "zł"},
        // halves stored below their decimal value, beyond the reach of a fixed excess
        {524.685, "pięćsetdwadzieściacztery zł sześćdziesiątdziewięć gr"},
        {9959.845, "dziewięćtysięcy dziewięćsetpięćdziesiątdziewięć zł osiemdziesiątpięć gr"},
        {11, "jedenaście zł"}, {12, "dwanaście zł"}, {13, "trzynaście zł"}, {14, "czternaście zł"},
        {16, "szesnaście zł"}, {17, "siedemnaście zł"}, {18, "osiemnaście zł"}, {19, "dziewiętnaście zł"},
        {10, "dziesięć zł"}, {30, "trzydzieści zł"}, {40, "czterdzieści zł"}, {60, "sześćdziesiąt zł"},
        {70, "siedemdziesiąt zł"}, {80, "osiemdziesiąt zł"}, {99, "dziewięćdziesiątdziewięć zł"},
        {678, "sześćsetsiedemdziesiątosiem zł"},
        {4000, "czterytysiące zł"}, {11000, "jedenaścietysięcy zł"}, {111000, "stojedenaścietysięcy zł"},
        {124000, "stodwadzieściaczterytysiące zł"},
        {2147483647, "dwamiliardy stoczterdzieścisiedemmilionów czterystaosiemdziesiąttrzytysiące "
                     "sześćsetczterdzieścisiedem zł"},
        {999999999999.99L, "dziewięćsetdziewięćdziesiątdziewięćmiliardów "
                           "dziewięćsetdziewięćdziesiątdziewięćmilionów "
                           "dziewięćsetdziewięćdziesiątdziewięćtysięcy "
                           "dziewięćsetdziewięćdziesiątdziewięć zł dziewięćdziesiątdziewięć gr"},
        // beyond the four groups, and no number at all
        {1e12L, ""},
        {std::numeric_limits<long double>::infinity(), ""},
        {std::numeric_limits<long double>::quiet_NaN(), ""},
    };
    // The amount is printed as a double on failure because gtest does not stream long double.
    for (const AmountCase& c : cases)
        EXPECT_EQ(AmountInWords(c.amount), QString::fromUtf8(c.words)) << static_cast<double>(c.amount);
}

TEST(Slownie, NumberInWords)
{
    // Zero has no words at all, unlike AmountInWords, which still writes "zł".
    EXPECT_EQ(NumberInWords(0), QString());
    EXPECT_EQ(NumberInWords(1234), QStringLiteral("jedentysiąc dwieścietrzydzieścicztery "));
    EXPECT_EQ(NumberInWords(21000), QStringLiteral("dwadzieściajedentysięcy "));
    EXPECT_EQ(NumberInWords(1000), QStringLiteral("jedentysiąc "));
    EXPECT_EQ(NumberInWords(-5), QStringLiteral("pięć ")); // the sign is ignored
    // The lowest int32 cannot be negated within int32, yet its magnitude 2147483648 is spelled in
    // full, ending one above the 2147483647 case.
    EXPECT_EQ(NumberInWords(std::numeric_limits<std::int32_t>::min()),
              QStringLiteral("dwamiliardy stoczterdzieścisiedemmilionów czterystaosiemdziesiąttrzytysiące "
                             "sześćsetczterdzieściosiem "));
}

} // namespace
