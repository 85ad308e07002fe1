// The scale installed beside the library for the year 2000 against the statutory
// formula: up to 32 736 zł 19 % less 493.32 zł; up to 65 472 zł 5 726.52 zł plus 30 %
// of the excess over 32 736 zł; above that 15 547.32 zł plus 40 % of the excess over
// 65 472 zł; never below zero.

#include "CalculatorTestSupport.h"
#include "tests/support/Scale2000.h"

#include <cmath>

namespace {

using namespace quarn::test;

class Scale2000 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
        calc_ = createCalculator();
        ASSERT_TRUE(calc_);
        ASSERT_EQ(calc_->put_Rok(2000), S_OK);
    }

    ComPtr<IPodatekDochodowy> calc_;
};

TEST_F(Scale2000, HasThreeBracketsEndingOpen)
{
    EXPECT_EQ(bracketCount(calc_.get()), 3);
    const char* rows[][4] = {
        {"0,00", "32736,00", "19,00", "-493,32"},
        {"32736,00", "65472,00", "30,00", "5726,52"},
        {"65472,00", "i więcej", "40,00", "15547,32"},
    };
    for (int row = 1; row <= 3; ++row) {
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(cell(calc_.get(), col, row), QString::fromUtf8(rows[row - 1][col])) << col << ", " << row;
    }
}

TEST_F(Scale2000, TaxFollowsTheStatutoryFormula)
{
    const struct {
        double base;
        double expected;
    } cases[] = {
        {0, 0},
        {1000, 0},
        {2596, 0},          // 493.24 does not reach the amount that reduces the tax
        {2597, 0.11},
        {32735, 5726.33},
        {32736, 5726.52},   // the bracket limit: both brackets agree
        {50000, 10905.72},
        {65471, 15547.02},
        {65472, 15547.32},
        {100000, 29358.52},
        {100000000000.0, 39999989358.52},   // 10^11 zł and more: still 40 %
        {999999999999.0, 399999989358.12},
        {-5000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(statutoryTax2000(c.base), c.expected, 1e-9) << c.base; // the formula itself
        EXPECT_NEAR(tax(calc_.get(), c.base), c.expected, 1e-9) << c.base;
    }
    // Every few złoty up to 200 000, and fractional bases taxed as full złoty.
    for (double base = 0; base <= 200000; base += 97) {
        EXPECT_NEAR(tax(calc_.get(), base), statutoryTax2000(base), 1e-6) << base;
        EXPECT_NEAR(tax(calc_.get(), base + 0.49), statutoryTax2000(base), 1e-6) << base + 0.49;
        EXPECT_NEAR(tax(calc_.get(), base + 0.5), statutoryTax2000(base + 1), 1e-6) << base + 0.5;
    }
}

TEST_F(Scale2000, TaxOfSpousesIsTwiceTheTaxOnHalfTheBase)
{
    for (const double base : {5000.0, 65472.0, 100001.0, 250000.0})
        EXPECT_NEAR(tax(calc_.get(), base, 0.01, true), 2 * statutoryTax2000(std::round(base / 2)), 1e-6) << base;
}

} // namespace
