#include "shared/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quarn::RoundToGrosze;
using quarn::RoundToStep;

struct StepCase {
    double step;
    double amount;
    double expected;
};

TEST(Rounding, RoundToStep)
{
    const StepCase cases[] = {
        {1, 2.5, 3},
        {1, -2.5, -3},
        {1, -3.7, -4},
        {1, 0.4, 0},
        {1, -0.4, 0},
        {1, 12345.49, 12345},
        {1, 0.4999999999995, 1}, // within the excess below the half: up
        {1, 0.4999999999, 0},    // further below: down
        {0.01, 1.005, 1.01},     // these doubles lie just below the half
        {0.01, 2.675, 2.68},
        {0.01, 0.285, 0.29},
        {0.1, 17.45, 17.5},
        {0.0001, 0.12345, 0.1235},
        {10, 14.99, 10},
        {10, 15, 20},
        {1, 0, 0},
        {1, -0.0, 0},
    };
    for (const StepCase& c : cases)
        EXPECT_DOUBLE_EQ(RoundToStep(c.step, c.amount), c.expected) << c.step << " " << c.amount;
}

TEST(Rounding, ResultsThatRoundToZeroCarryNoSign)
{
    // A negative zero would print as "-0" in every text the amount reaches.
    EXPECT_FALSE(std::signbit(RoundToStep(1, -0.4)));
    EXPECT_FALSE(std::signbit(RoundToGrosze(-0.004)));
}

TEST(Rounding, RoundToGrosze)
{
    const std::pair<double, double> cases[] = {
        {28.499, 28.5},   {-0.005, -0.01}, {0, 0},          {1.005, 1.01},     {2.675, 2.68},
        {0.285, 0.29},    {10.0 / 3, 3.33}, {-10.0 / 3, -3.33}, {123456.785, 123456.79}, {0.004, 0},
        {-0.004, 0},
    };
    for (const auto& [amount, expected] : cases)
        EXPECT_DOUBLE_EQ(RoundToGrosze(amount), expected) << amount;
}

TEST(Rounding, GroszeMultipliesWhereStepDivides)
{
    // Same amounts, computed in another order: both must land on the grosz even
    // though they need not agree in the last bit.
    for (int cents = -100000; cents <= 100000; cents += 7) {
        const double amount = cents / 100.0 + 0.004;
        EXPECT_NEAR(RoundToGrosze(amount), RoundToStep(0.01, amount), 1e-9) << amount;
    }
}

} // namespace
