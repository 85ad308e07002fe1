// The pop-up calculator's arithmetic.

#include "QtPrinters.h"
#include "forms/model/Calculator.h"

#include <gtest/gtest.h>

namespace {

using quarn::forms::Calculator;

TEST(Calculator, KeysGiveResults)
{
    struct Case {
        double start;
        const char* keys;
        double value;
        const char* display;
    };
    const Case cases[] = {
        {0, "2+3=", 5, "5"},
        {10, "*3=", 30, "30"},        // starts from the box's value
        {0, "2+3*4=", 20, "20"},      // left to right, as a pocket calculator
        {0, "1,5+1.25=", 2.75, "2,75"},
        {0, "7/2=", 3.5, "3,5"},
        {0, "12\b3", 13, "13"},
        {0, "5/0=", 0, "Błąd"},
        {0, "5/0=3", 3, "3"},         // a digit after an error starts again
        {150, "C", 0, "0"},
        {0, "9-", 9, "9"},
    };
    for (const Case& c : cases) {
        Calculator calc(c.start);
        for (const char* k = c.keys; *k; ++k)
            calc.key(QLatin1Char(*k));
        EXPECT_EQ(calc.value(), c.value) << c.keys;
        EXPECT_EQ(calc.display(), QString::fromUtf8(c.display)) << c.keys;
    }
}

TEST(Calculator, SignAndLimits)
{
    Calculator calc;
    calc.key(QLatin1Char('4'));
    calc.changeSign();
    EXPECT_EQ(calc.value(), -4.0);
    for (int i = 0; i < 20; ++i)
        calc.digit(9);
    EXPECT_EQ(calc.display().size(), 16); // sign and at most 15 digits
    EXPECT_FALSE(calc.key(QLatin1Char('x')));
}

} // namespace
