#include "shared/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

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

TEST(Rounding, DecimalHalvesOfLargeAmountsRoundUp)
{
    // Above about 1 000 zł the error of the amount's binary form outgrows a fixed
    // excess of 10^-12; each of these halves once rounded down.
    const StepCase cases[] = {
        {0.1, 1638.85, 1638.9},   {0.1, 6535.95, 6536.0},   {0.1, 11540.55, 11540.6},
        {0.1, 10000.05, 10000.1}, {0.01, 524.685, 524.69},  {0.01, 627.435, 627.44},
        {0.01, 999999999.995, 1000000000.0}, {0.01, 9959.845, 9959.85},
        {1, 999999999999.5, 1000000000000.0}, {0.1, -1638.85, -1638.9},
        // whole quotients of 10^14 and more stay where they are
        {0.01, 9999999999999.99, 9999999999999.99}, {0.01, 12345678901234.0, 12345678901234.0},
        {1, 4503599627370495.0, 4503599627370495.0},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(RoundToStep(c.step, c.amount), c.expected) << c.step << " " << c.amount;
    EXPECT_EQ(RoundToGrosze(524.685), 524.69);
    EXPECT_EQ(RoundToGrosze(627.435), 627.44);
    EXPECT_EQ(RoundToGrosze(999999999.995), 1000000000.0);
    EXPECT_EQ(RoundToGrosze(-9959.845), -9959.85);
}

// An amount written with `decimals` decimals as a whole number of its last unit,
// read as a double the way any text of it is read.
double amountOf(std::int64_t units, int decimals)
{
    char text[64];
    const std::int64_t scale = static_cast<std::int64_t>(std::pow(10, decimals));
    const std::int64_t whole = std::llabs(units) / scale, frac = std::llabs(units) % scale;
    std::snprintf(text, sizeof text, "%s%lld.%0*lld", units < 0 ? "-" : "", static_cast<long long>(whole), decimals,
                  static_cast<long long>(frac));
    return std::strtod(text, nullptr);
}

// Exact decimal rounding, half away from zero, of units·10^-decimals to `places`
// places, as the double nearest to the decimal result.
double exactRounding(std::int64_t units, int decimals, int places)
{
    const std::int64_t drop = static_cast<std::int64_t>(std::pow(10, decimals - places));
    const std::int64_t magnitude = (std::llabs(units) + drop / 2) / drop;
    const double result = static_cast<double>(magnitude) / std::pow(10, places);
    return units < 0 ? -result : result;
}

TEST(Rounding, AgreesWithExactDecimalRoundingAtEveryLength)
{
    // Random amounts of 1 to 12 digits; every other one ends in the half of the
    // step, the hard case, the rest end in any digit.
    struct Rule {
        double step;
        int places;
    };
    const Rule rules[] = {{1, 0}, {0.1, 1}, {0.01, 2}, {0.0001, 4}};
    std::mt19937_64 random(20001231);
    for (const Rule& rule : rules) {
        const int decimals = rule.places + 1;
        for (int digits = 1; digits <= 12; ++digits) {
            const std::int64_t top = static_cast<std::int64_t>(std::pow(10, digits));
            for (int i = 0; i < 2000; ++i) {
                std::int64_t units = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(top));
                if (i % 2 == 0)
                    units = units / 10 * 10 + 5;
                if (i % 3 == 0)
                    units = -units;
                const double amount = amountOf(units, decimals);
                const double expected = exactRounding(units, decimals, rule.places);
                ASSERT_EQ(RoundToStep(rule.step, amount), expected)
                    << "step " << rule.step << ", amount " << units << "e-" << decimals;
                if (rule.places == 2) {
                    ASSERT_EQ(RoundToGrosze(amount), expected) << "amount " << units << "e-" << decimals;
                }
            }
        }
    }
}

} // namespace
