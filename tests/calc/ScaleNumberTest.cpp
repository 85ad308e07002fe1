// Numbers of the scale file: a point or a comma as the decimal separator under either
// regional convention, and 0 for anything that is not a plain number.

#include "calc/TaxScaleFile.h"

#include <gtest/gtest.h>

namespace {

using quarn::calc::readScaleNumber;

struct Case {
    const char* text;
    double expected;
};

const Case kCases[] = {
    {"12.5", 12.5},
    {"12,5", 12.5},
    {" -493.32 ", -493.32},
    {"+5", 5},
    {"5.", 5},
    {".5", 0.5},
    {"99999999999", 99999999999.0},
    {"1e3", 1000},
    {"2,5E-1", 0.25},
    // Not numbers: read as 0.
    {"", 0},
    {"abc", 0},
    {".", 0},
    {"-", 0},
    {"1.234,5", 0}, // two separators
    {"1,2,3", 0},
    {"1 234", 0},   // no thousands separators
    {"12 zł", 0},   // no currency
    {"1e", 0},
    {"1e999", 0},   // out of range
    {"inf", 0},
    {"nan", 0},
    {"0x10", 0},
};

TEST(ScaleNumber, ReadsAlikeUnderCommaAndPointSeparators)
{
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
        for (const Case& c : kCases) {
            EXPECT_DOUBLE_EQ(readScaleNumber(QString::fromUtf8(c.text), separator), c.expected)
                << "text \"" << c.text << "\", separator " << separator.toLatin1();
        }
    }
}

} // namespace
