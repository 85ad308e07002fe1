// Edit masks: the empty mask, texts put through it, and the value text with spaces in
// unfilled positions.

#include "forms/model/EditMask.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using quarn::forms::EditMask;

// Each case gives the mask text, the typed input, the text apply() should show, and the value
// text, in which unfilled positions become spaces and literals stay or go according to the mask's
// middle field ("1" keeps them, "0" drops them, so "1_-__" gives "1   ").
struct MaskCase {
    const char* mask;
    const char* input;
    const char* shown;
    const char* value;
};

class MaskCases : public ::testing::TestWithParam<MaskCase> {};

// The value is computed from the shown text, not from the input, so each case also checks that
// valueText() reads back what apply() produced.
TEST_P(MaskCases, ShownAndValueText)
{
    const MaskCase& c = GetParam();
    const EditMask mask(QString::fromUtf8(c.mask));
    const QString shown = mask.apply(QString::fromUtf8(c.input));
    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.mask << " <- " << c.input;
    EXPECT_EQ(mask.valueText(shown), QString::fromUtf8(c.value)) << c.mask << " <- " << c.input;
}

// Among the cases, "12a4" gives "12_-4__-__-__": the refused 'a' still uses up position 2, and '4'
// skips the literal to land in position 4. Input longer than the mask, such as fourteen digits
// into thirteen positions, is cut to fit. An input of spaces in the digit places shows as blanks.
INSTANTIATE_TEST_SUITE_P(
    FormMasks, MaskCases,
    ::testing::Values(
        // NIP: digits alone or with the literals fill the same positions.
        MaskCase{"999-999-99-99;1;_", "", "___-___-__-__", "   -   -  -  "},
        MaskCase{"999-999-99-99;1;_", "1234567890", "123-456-78-90", "123-456-78-90"},
        MaskCase{"999-999-99-99;1;_", "123-456-78-90", "123-456-78-90", "123-456-78-90"},
        MaskCase{"999-999-99-99;1;_", "12", "12_-___-__-__", "12 -   -  -  "},
        MaskCase{"999-999-99-99;1;_", "   -   -  -  ", "___-___-__-__", "   -   -  -  "},
        MaskCase{"999-999-99-99;1;_", "12a4", "12_-4__-__-__", "12 -4  -  -  "},
        MaskCase{"###-###-##-##;1;_", "1234567890", "123-456-78-90", "123-456-78-90"},
        MaskCase{"999-999-99-99;1;_", "12345678901234", "123-456-78-90", "123-456-78-90"},
        // Year: "20" is literal, the two digits follow.
        MaskCase{"\\2\\0##;1;_", "", "20__", "20  "},
        MaskCase{"\\2\\0##;1;_", "2000", "2000", "2000"},
        MaskCase{"\\2\\0##;1;_", "20  ", "20__", "20  "},
        MaskCase{"\\2\\0##;1;_", "01", "201_", "201 "},
        // Date, postal code and plain digit masks.
        MaskCase{"##.##.####;1;_", "24.04.2001", "24.04.2001", "24.04.2001"},
        MaskCase{"##.##.####;1;_", "", "__.__.____", "  .  .    "},
        MaskCase{"##-###;1;_", "00950", "00-950", "00-950"},
        MaskCase{"0000;1;_", "12", "12__", "12  "},
        MaskCase{"999999999999999;1;_", "123", "123____________", "123            "},
        MaskCase{"99999999999999;1;_", "12345678901234", "12345678901234", "12345678901234"},
        // Literals left out of the value, another blank, letters with upper case.
        MaskCase{"99-99;0;_", "1234", "12-34", "1234"},
        MaskCase{"99-99;0;_", "1", "1_-__", "1   "},
        MaskCase{"99;1;*", "", "**", "  "},
        MaskCase{">LL-99;1;_", "ab12", "AB-12", "AB-12"}));

// The length counts literal positions too, and a literal position accepts no character, not even
// its own '-'.
TEST(EditMask, DescribesItsPositions)
{
    const EditMask nip(QStringLiteral("999-999-99-99;1;_"));
    EXPECT_EQ(nip.length(), 13);
    EXPECT_TRUE(nip.isLiteral(3));
    EXPECT_FALSE(nip.isLiteral(0));
    EXPECT_TRUE(nip.accepts(0, QLatin1Char('7')));
    EXPECT_FALSE(nip.accepts(0, QLatin1Char('x')));
    EXPECT_FALSE(nip.accepts(3, QLatin1Char('-')));
    EXPECT_EQ(nip.blank(), QLatin1Char('_'));
    EXPECT_TRUE(nip.savesLiterals());

    // Each backslash escape takes one position, so "\\2\\0##" has length 4 with literals at 0 and
    // 1. The '#' at position 2 accepts '-', while the '9' at position 0 of the first mask refused
    // 'x'.
    const EditMask year(QStringLiteral("\\2\\0##;1;_"));
    EXPECT_EQ(year.length(), 4);
    EXPECT_TRUE(year.isLiteral(0));
    EXPECT_TRUE(year.isLiteral(1));
    EXPECT_TRUE(year.accepts(2, QLatin1Char('-')));

    EXPECT_TRUE(EditMask().isEmpty());
    EXPECT_TRUE(EditMask(QString()).isEmpty());
}

} // namespace
