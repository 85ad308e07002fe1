/*
 * Tests the number, date and time settings. The current settings are Polish whatever the process
 * locale, and formatFixed rounds and groups digits with whatever separators the object holds. A
 * scoped override is undone when its block ends, and no-break spaces count as blanks.
 */
#include "platform/RegionalSettings.h"

#include <gtest/gtest.h>

namespace {

using quarn::RegionalSettings;
using quarn::ScopedRegionalSettings;

TEST(RegionalSettings, PolishDefaultsWhateverTheProcessLocale)
{
    const RegionalSettings& rs = RegionalSettings::current();
    EXPECT_EQ(rs.decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(rs.thousandSeparator, QLatin1Char(' '));
    EXPECT_EQ(rs.formatDate(QDate(2001, 3, 9)), QStringLiteral("09.03.2001"));
    EXPECT_EQ(rs.formatTime(QTime(7, 5, 3)), QStringLiteral("07:05:03"));
}

TEST(RegionalSettings, FormatFixed)
{
    struct Case {
        double value;
        int decimals;
        bool thousands;
        const char* polish;
        const char* english;
    };
    // -0.001 rounded to two decimals is printed without a sign, "0,00" and not "-0,00". 999 has no
    // group to split, so both forms agree.
    const Case cases[] = {
        {1234567.891, 2, true, "1 234 567,89", "1,234,567.89"},
        {1234567.891, 2, false, "1234567,89", "1234567.89"},
        {-1234.5, 2, true, "-1 234,50", "-1,234.50"},
        {999, 0, true, "999", "999"},
        {-0.001, 2, true, "0,00", "0.00"},
        {0, 2, false, "0,00", "0.00"},
        {100000, 0, true, "100 000", "100,000"},
    };
    // Only the two separators are changed; every other field keeps its default.
    RegionalSettings english;
    english.decimalSeparator = QLatin1Char('.');
    english.thousandSeparator = QLatin1Char(',');
    for (const Case& c : cases) {
        EXPECT_EQ(RegionalSettings::polish().formatFixed(c.value, c.decimals, c.thousands), QString::fromUtf8(c.polish));
        EXPECT_EQ(english.formatFixed(c.value, c.decimals, c.thousands), QString::fromUtf8(c.english));
    }
}

TEST(RegionalSettings, ScopedSettingsAreRestored)
{
    RegionalSettings english;
    english.decimalSeparator = QLatin1Char('.');
    {
        ScopedRegionalSettings scope(english);
        EXPECT_EQ(RegionalSettings::current().decimalSeparator, QLatin1Char('.'));
    }
    // Once the scope has ended, current() gives the Polish comma again.
    EXPECT_EQ(RegionalSettings::current().decimalSeparator, QLatin1Char(','));
}

TEST(RegionalSettings, NoBreakSpacesAreBlanks)
{
    // U+00A0 is the no-break space and U+202F the narrow no-break space; both count as blanks like
    // the ordinary space, while '_' does not.
    EXPECT_TRUE(quarn::isBlank(QChar(0x00A0)));
    EXPECT_TRUE(quarn::isBlank(QChar(0x202F)));
    EXPECT_TRUE(quarn::isBlank(QLatin1Char(' ')));
    EXPECT_FALSE(quarn::isBlank(QLatin1Char('_')));
}

} // namespace
