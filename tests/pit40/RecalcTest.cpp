// The calculation of PIT-40 beyond the cases of tests/declarations/cases/pit40.cases:
// a payer's computation for one employee worked out by hand on the 2000 scale, what
// the rules ask of the tax calculator, and a missing or failing calculator.

#include "Pit40TestSupport.h"

#include <QTemporaryDir>

#include <map>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

using Boxes = std::map<int, double>;

// An employee with one employment in Warsaw for the whole of 2000: wages 3 500 zł a
// month, the costs of one employment (12 x 95,50 zł), the employee's social insurance
// (9,76 % pension, 6,50 % disability, 2,45 % sickness = 18,71 % of the wages) and the
// health insurance (7,5 % of the wages less social insurance), all taken by the payer.
const Boxes kEmployee = {
    {36, 42000.00}, // 12 x 3 500,00
    {37, 1146.00},  // 12 x 95,50
    {70, 7858.20},  // 18,71 % of 42 000,00
    {76, 2560.64},  // 7,5 % of (42 000,00 - 7 858,20) = 2 560,635
};

struct Employee {
    const char* name;
    Boxes input;    // beside kEmployee
    Boxes expected;
};

TEST(Pit40Computation, OneEmployeeByHandOnTheScaleOf2000)
{
    // By hand:
    //   income            42 000,00 - 1 146,00              = 40 854,00   (38, 68)
    //   after insurance   40 854,00 - 7 858,20              = 32 995,80   (71)
    //   base              rounded to full złoty             = 32 996      (74)
    //   tax               5 726,52 + 30 % of (32 996 - 32 736) = 5 804,52 (75)
    //   health deducted   2 560,64, below the tax           (77)
    //   tax due           5 804,52 - 2 560,64 = 3 243,88 -> 3 243,90     (78)
    const Boxes common = {{38, 40854.00}, {66, 42000.00}, {67, 1146.00}, {68, 40854.00}, {71, 32995.80},
                          {74, 32996.00}, {75, 5804.52},  {77, 2560.64}, {78, 3243.90}};
    const std::vector<Employee> employees = {
        // Advances 3 900,00 above the tax due: 656,10 overpaid, 300,00 counted towards
        // March's advance, the rest back in cash.
        {"Overpaid", {{39, 3900.00}, {83, 300.00}},
         {{69, 3900.00}, {79, 0}, {80, 656.10}, {81, 0}, {82, 0}, {83, 300.00}, {84, 356.10}}},
        // Advances 3 000,00 below it: 243,90 still due, 100,00 taken from March's pay,
        // the rest from April's.
        {"StillDue", {{39, 3000.00}, {81, 100.00}},
         {{69, 3000.00}, {79, 243.90}, {80, 0}, {81, 100.00}, {82, 143.90}, {83, 0}, {84, 0}}},
    };
    const auto calc = scale2000Calculator();
    ASSERT_TRUE(calc);
    for (const Employee& e : employees) {
        SCOPED_TRACE(e.name);
        QTemporaryDir dir;
        auto form = makePit40Form(dir.path());
        form->prepareNew();
        form->setTaxCalculator(calc.get());
        for (const auto& [n, v] : kEmployee)
            form->boxes().setValue(n, v);
        for (const auto& [n, v] : e.input)
            form->boxes().setValue(n, v);
        form->recalc();
        for (const Boxes* expected : {&common, &e.expected})
            for (const auto& [n, v] : *expected)
                EXPECT_DOUBLE_EQ(form->boxes().value(n), v) << "box " << n;
        // The same tax as the statutory scale gives for the base.
        EXPECT_DOUBLE_EQ(form->boxes().value(75), statutoryTax2000(32996));
        // Recalculating again changes nothing.
        const QString once = form->boxes().values();
        form->recalc();
        EXPECT_EQ(form->boxes().values(), once);
    }
}

TEST(Pit40Computation, TheTaxIsAskedOnceForTheBaseWithTheAllowanceAndNotForSpouses)
{
    const auto calc = make<FakeCalculator>();
    auto form = makePit40Form();
    form->prepareNew();
    form->setTaxCalculator(calc.get());
    form->boxes().setValue(36, 30000.60);
    form->recalc();
    ASSERT_EQ(calc->calls.size(), 1u);
    EXPECT_EQ(calc->calls[0].base, 30001);
    EXPECT_EQ(calc->calls[0].step, 0.01);
    EXPECT_TRUE(calc->calls[0].allowance);
    EXPECT_FALSE(calc->calls[0].spouses);
    EXPECT_DOUBLE_EQ(form->boxes().value(75), 3000.10);
}

TEST(Pit40Computation, WithoutAWorkingCalculatorTheTaxIsZeroAndTheRulesGoOn)
{
    enum class Calculator { Missing, Failing };
    for (Calculator which : {Calculator::Missing, Calculator::Failing}) {
        SCOPED_TRACE(which == Calculator::Missing ? "missing" : "failing");
        const auto calc = make<FakeCalculator>();
        calc->fail = true;
        auto form = makePit40Form();
        form->prepareNew();
        if (which == Calculator::Failing)
            form->setTaxCalculator(calc.get());
        BoxModel& b = form->boxes();
        for (const auto& [n, v] : Boxes{{36, 42000}, {37, 1146}, {39, 3900}, {70, 7858.20}, {76, 2560.64}, {83, 300}})
            b.setValue(n, v);
        b.setValue(75, 999); // what an earlier calculation left
        EXPECT_NO_THROW(form->recalc());
        EXPECT_EQ(calc->calls.size(), which == Calculator::Failing ? 1u : 0u);
        for (const auto& [n, v] : Boxes{{74, 32996}, {75, 0}, {77, 0}, {78, 0}, {79, 0}, {80, 3900},
                                        {83, 300}, {84, 3600}})
            EXPECT_DOUBLE_EQ(b.value(n), v) << "box " << n;
    }
}

} // namespace
