// Numbers of numeric boxes as text: display formats, the plain edit text and the
// reading of numbers under different regional separators.

#include "forms/model/NumberText.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace quarn::forms;
using quarn::RegionalSettings;

// Settings with a comma between thousands and a point before decimals.
RegionalSettings commaAndPoint()
{
    RegionalSettings rs;
    rs.thousandSeparator = QLatin1Char(',');
    rs.decimalSeparator = QLatin1Char('.');
    return rs;
}

// The reverse of commaAndPoint: a point between thousands and a comma before decimals.
RegionalSettings pointAndComma()
{
    RegionalSettings rs;
    rs.thousandSeparator = QLatin1Char('.');
    rs.decimalSeparator = QLatin1Char(',');
    return rs;
}

// One format applied to one value, with the expected text under Polish settings and under
// commaAndPoint.
struct FormatCase {
    const char* format;
    double value;
    const char* polish;
    const char* english;
};

class DisplayFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormats, ShowTheValue)
{
    const FormatCase& c = GetParam();
    const DisplayFormat f(QString::fromUtf8(c.format));
    // Under Polish settings a space groups the thousands, as "1 234,50" shows.
    EXPECT_EQ(f.format(c.value, RegionalSettings::polish()), QString::fromUtf8(c.polish)) << c.format << " " << c.value;
    EXPECT_EQ(f.format(c.value, commaAndPoint()), QString::fromUtf8(c.english)) << c.format << " " << c.value;
}

// A leading comma in the format turns on grouping. 999.995 rounds before grouping and so becomes
// "1 000,00". -0.001 rounds to zero and loses its minus. 1.005 rounds up to 1.01. A "#" integer
// part shows 0.5 as ",5" and zero as nothing. An empty format prints the value with as few digits
// as it needs.
INSTANTIATE_TEST_SUITE_P(
    BoxFormats, DisplayFormats,
    ::testing::Values(FormatCase{",0.00", 1234.5, "1 234,50", "1,234.50"},
                      FormatCase{",0.00", 0, "0,00", "0.00"},
                      FormatCase{",0.00", -1234567.891, "-1 234 567,89", "-1,234,567.89"},
                      FormatCase{",0.00", 999.995, "1 000,00", "1,000.00"},
                      FormatCase{",0.00", -0.001, "0,00", "0.00"},
                      FormatCase{",0.00", 1.005, "1,01", "1.01"},
                      FormatCase{",0", 1234, "1 234", "1,234"},
                      FormatCase{",0", 2.5, "3", "3"},
                      FormatCase{"0.00", 1234.5, "1234,50", "1234.50"},
                      FormatCase{"0", 12.4, "12", "12"},
                      FormatCase{"#.######", 0, "", ""},
                      FormatCase{"#.######", 0.5, ",5", ".5"},
                      FormatCase{"#.######", 1.1234567, "1,123457", "1.123457"},
                      FormatCase{"#.######", 12, "12", "12"},
                      FormatCase{"", 1234.5, "1234,5", "1234.5"}));

TEST(PlainEditText, AtMostTheBoxDecimalsNoGroupingEmptyForZero)
{
    const RegionalSettings pl = RegionalSettings::polish();
    EXPECT_EQ(plainEditText(1234.5, 2, pl), QStringLiteral("1234,5"));
    EXPECT_EQ(plainEditText(1234.0, 2, pl), QStringLiteral("1234"));
    EXPECT_EQ(plainEditText(0.0, 2, pl), QString());
    // 0.001 rounds to zero at two decimals, so it shows as empty just like zero itself.
    EXPECT_EQ(plainEditText(0.001, 2, pl), QString());
    EXPECT_EQ(plainEditText(10.0 / 3.0, 2, pl), QStringLiteral("3,33"));
    EXPECT_EQ(plainEditText(-12.345, 2, pl), QStringLiteral("-12,35"));
    EXPECT_EQ(plainEditText(0.1234567, 6, pl), QStringLiteral("0,123457"));
    EXPECT_EQ(plainEditText(1234.5, 2, commaAndPoint()), QStringLiteral("1234.5"));
}

TEST(RoundToDecimals, HalfAwayFromZeroThroughTheSharedRounding)
{
    EXPECT_EQ(roundToDecimals(10.0 / 3.0, 2), 3.33);
    // 2.675 is held in binary just below 2.675, yet the expected result is 2.68, so the rounding
    // does not simply trust the stored digits.
    EXPECT_EQ(roundToDecimals(2.675, 2), 2.68);
    EXPECT_EQ(roundToDecimals(-2.5, 0), -3.0);
    EXPECT_EQ(roundToDecimals(1234.5, 0), 1235.0);
    EXPECT_EQ(roundToDecimals(0.1234561, 6), 0.123456);
    // Infinity passes through rather than turning into a number.
    EXPECT_TRUE(std::isinf(roundToDecimals(INFINITY, 2)));
}

// The expected reading of one text under three settings; nullopt means the text is rejected.
struct ParseCase {
    const char* text;
    std::optional<double> polish;     // space and comma
    std::optional<double> english;    // comma and point
    std::optional<double> continental; // point and comma
};

class BoxNumbers : public ::testing::TestWithParam<ParseCase> {};

// The same text is read under all three settings, so each row shows how the separators decide its
// value.
TEST_P(BoxNumbers, AreReadByTheRegionalSeparators)
{
    const ParseCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(parseBoxNumber(text, RegionalSettings::polish()), c.polish) << c.text;
    EXPECT_EQ(parseBoxNumber(text, commaAndPoint()), c.english) << c.text;
    EXPECT_EQ(parseBoxNumber(text, pointAndComma()), c.continental) << c.text;
}

// A short name that keeps the rejected columns of the table readable.
constexpr std::nullopt_t kNone = std::nullopt;

// Under Polish settings a point is still read as the decimal mark ("12.5" gives 12.5). Under the
// other settings the thousand separator is dropped, so "12,5" gives 125 in English. Empty text and
// a lone "-" read as zero. A no-break space groups like a space. Exponents pass unless they
// overflow. nan, inf and hex are rejected. A lone "," is 0 only where it is the thousand
// separator.
INSTANTIATE_TEST_SUITE_P(
    ValuesLines, BoxNumbers,
    ::testing::Values(ParseCase{"1 234,50", 1234.5, kNone, kNone},
                      ParseCase{"1,234.50", kNone, 1234.5, 1.2345},
                      ParseCase{"12.5", 12.5, 12.5, 125.0},
                      ParseCase{"12,5", 12.5, 125.0, 12.5},
                      ParseCase{"", 0.0, 0.0, 0.0},
                      ParseCase{"-", -0.0, -0.0, -0.0},
                      ParseCase{"-12,5", -12.5, -125.0, -12.5},
                      ParseCase{"12,5   ", 12.5, 125.0, 12.5},
                      ParseCase{" 7", 7.0, 7.0, 7.0},
                      ParseCase{"1\u00A0234,5", 1234.5, kNone, kNone},
                      ParseCase{"1.234,5", kNone, 1.2345, 1234.5},
                      ParseCase{"1e3", 1000.0, 1000.0, 1000.0},
                      ParseCase{"abc", kNone, kNone, kNone},
                      ParseCase{"12x", kNone, kNone, kNone},
                      ParseCase{"--1", kNone, kNone, kNone},
                      ParseCase{"1e999", kNone, kNone, kNone},
                      ParseCase{"nan", kNone, kNone, kNone},
                      ParseCase{"inf", kNone, kNone, kNone},
                      ParseCase{",", kNone, 0.0, kNone},
                      ParseCase{"0x10", kNone, kNone, kNone}));

} // namespace
