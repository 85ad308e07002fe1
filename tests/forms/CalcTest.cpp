// The helpers of the calculation rules.

#include "TestDeclaration.h"
#include "forms/model/Calc.h"
#include "forms/model/Form.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace quarn::forms;

TEST(Calc, PositiveLossAndClamp)
{
    struct Case {
        Extended x;
        Extended positive;
        Extended loss;
    };
    // Positive keeps values of zero and above, and Loss gives the size of a negative value; zero
    // gives 0 for both.
    for (const Case& c : {Case{5, 5, 0}, Case{0, 0, 0}, Case{-3.5L, 0, 3.5L}}) {
        EXPECT_EQ(Positive(c.x), c.positive) << static_cast<double>(c.x);
        EXPECT_EQ(Loss(c.x), c.loss) << static_cast<double>(c.x);
    }
    struct ClampCase {
        Extended x, low, high, expected;
    };
    // When high is below low, both cases shown give low: 5 and -5 against the range 0 to -3 each
    // come out 0.
    for (const ClampCase& c : {ClampCase{5, 0, 10, 5}, ClampCase{-1, 0, 10, 0}, ClampCase{15, 0, 10, 10},
                               ClampCase{5, 0, -3, 0}, ClampCase{-5, 0, -3, 0}}) {
        EXPECT_EQ(Clamp(c.x, c.low, c.high), c.expected) << static_cast<double>(c.x) << " " << static_cast<double>(c.high);
    }
}

TEST(Calc, SumsRoundEachAddendToGrosze)
{
    // Each addend is rounded to grosze before adding, so three 0.004 sum to 0, not to 0.01. 0.005
    // rounds up to 0.01 and 1.115 to 1.12.
    EXPECT_EQ(static_cast<double>(SumOf({0.004L, 0.004L, 0.004L})), 0.0);
    EXPECT_EQ(static_cast<double>(SumOf({0.005L, 1.115L})), 0.01 + 1.12);
    EXPECT_EQ(static_cast<double>(SumOf({})), 0.0);
}

TEST(Calc, RulesReadAndWriteBoxes)
{
    Form form(test::testFormClass(), test::testFormClass().makeDeclaration());
    Rules r(form.boxes());
    form.boxes().setValue(44, 100.125);
    form.boxes().setValue(45, 0.333);
    // V reads the box rounded to grosze: 100.125 gives 100.13.
    EXPECT_EQ(static_cast<double>(r.V(44)), 100.13);
    // Boxes 999 and 3 add nothing; the expected value is summed in Extended, as Sum adds.
    EXPECT_EQ(static_cast<double>(r.Sum({44, 45, 999, 3})), static_cast<double>(static_cast<Extended>(100.13) + static_cast<Extended>(0.33)));
    r.set(46, 1234.565L);
    EXPECT_EQ(form.boxes().value(46), 1234.57);
    // V(44)/2 is 50.065, which to a step of 1 is 50.
    r.set(46, RoundToStep(1, static_cast<double>(r.V(44) / 2)));
    EXPECT_EQ(form.boxes().value(46), 50.0);
    r.set(999, 1); // unknown box: nothing
    // An infinite value throws range_error and leaves box 46 at its earlier 50.
    EXPECT_THROW(r.set(46, std::numeric_limits<Extended>::infinity()), std::range_error);
    EXPECT_EQ(form.boxes().value(46), 50.0);
    form.boxes().setBoolValue(7, true);
    EXPECT_TRUE(r.checked(7));
}

TEST(Calc, RoundingOfTheRules)
{
    EXPECT_EQ(RoundToStep(1, 1234.5), 1235.0);
    EXPECT_EQ(RoundToStep(0.1, 12.34), 12.3);
    // Halves round away from zero: -2.5 gives -3.
    EXPECT_EQ(RoundToStep(1, -2.5), -3.0);
    EXPECT_EQ(RoundToGrosze(28.499), 28.5);
}

} // namespace
