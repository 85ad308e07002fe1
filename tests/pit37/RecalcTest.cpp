// The calculation of PIT-37 on its boxes: the rules' edge cases as one table, run
// without a tax calculator and with the shipped 2000 scale; the tax call itself; a
// failure stopping the rules; and a whole return computed by hand for a taxpayer alone
// and for spouses.

#include "Pit37TestSupport.h"

#include <QTemporaryDir>

#include <map>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

using Boxes = std::map<int, double>;

enum class Taxation { Alone = 6, Jointly = 206, SingleParent = 306 };

struct RuleCase {
    const char* name;
    Taxation taxation;
    Boxes input;
    // Expected boxes; `taxed` gives those that depend on the tax by the scale, from
    // the scale's tax function (0 for every base without a calculator).
    Boxes expected;
    std::function<Boxes(const std::function<double(double)>& tax)> taxed;
};

const std::vector<RuleCase>& ruleCases()
{
    static const std::vector<RuleCase> cases = {
        {"IncomeAndLossPerSourceLossesNotSubtracted", Taxation::Alone,
         {{44, 1000}, {45, 1500}, {49, 300}, {52, 800}, {53, 200}, {57, 100}, {58, 100.01}, {62, 50}, {63, 20}},
         {{46, 0}, {47, 500}, {50, 300}, {54, 600}, {55, 0}, {59, 0}, {60, 0.01}, {64, 30}, {65, 0},
          {67, 2250}, {68, 1820.01}, {69, 930}, {100, 930}, {107, 930}},
         {}},
        {"SpouseTableLiesTwentySevenBoxesFurther", Taxation::Jointly,
         {{71, 1000}, {72, 1500}, {76, 300}, {79, 800}, {80, 200}, {84, 100}, {85, 100.01}, {89, 50}, {90, 20}},
         {{73, 0}, {74, 500}, {77, 300}, {81, 600}, {82, 0}, {86, 0}, {87, 0.01}, {91, 30}, {92, 0},
          {94, 2250}, {95, 1820.01}, {96, 930}, {69, 0}, {101, 930}, {107, 930}},
         {}},
        {"AdvancesOfBothAddUp", Taxation::Jointly,
         {{48, 1}, {51, 2}, {56, 3}, {61, 4}, {66, 5}, {75, 10}, {78, 20}, {83, 30}, {88, 40}, {93, 50}},
         {{70, 15}, {97, 150}, {121, 165}, {120, 0}, {122, 0}, {123, 165}},
         {}},
        {"SocialInsuranceCutToTheIncome", Taxation::Jointly,
         {{44, 1000}, {98, 1500}, {71, 500}, {99, 400}},
         {{98, 1000}, {100, 0}, {99, 400}, {101, 100}, {107, 100}},
         {}},
        {"NegativeSocialInsuranceBecomesZero", Taxation::Alone, {{44, 1000}, {98, -50}},
         {{98, 0}, {100, 1000}}, {}},
        {"PitOIncomeDeductionsWithinTheIncome", Taxation::Jointly,
         {{44, 1000}, {102, 1200}, {71, 500}, {103, -10}},
         {{102, 1000}, {103, 0}, {107, 500}}, {}},
        {"HousingExpensesAboveTheIncomeCarriedOn", Taxation::Alone, {{44, 3000}, {104, 5000}},
         {{105, 3000}, {106, 2000}, {107, 0}, {108, 0}}, {}},
        {"HousingExpensesWithinTheIncome", Taxation::Jointly, {{44, 2000}, {71, 1000}, {102, 500}, {104, 1000}},
         {{105, 1000}, {106, 0}, {107, 1500}}, {}},
        {"HealthInsuranceSpouseCutFirst", Taxation::Jointly, {{110, 600}, {112, 300}, {113, 500}},
         {{111, 600}, {112, 300}, {113, 300}, {116, 0}}, {}},
        {"HealthInsuranceTaxpayerCutWhenTheSpouseIsNotEnough", Taxation::Jointly, {{110, 200}, {112, 300}, {113, 500}},
         {{111, 200}, {112, 200}, {113, 0}, {116, 0}}, {}},
        {"HealthInsuranceWithinTheTaxUntouched", Taxation::Jointly, {{110, 1000}, {112, 300}, {113, 500}},
         {{112, 300}, {113, 500}, {116, 200}}, {}},
        {"PitOTaxDeductionsSpouseCutFirst", Taxation::Jointly,
         {{110, 1000}, {112, 300}, {113, 200}, {114, 400}, {115, 300}},
         {{114, 400}, {115, 100}, {116, 0}}, {}},
        {"PitOTaxDeductionsTaxpayerCutWhenTheSpouseIsNotEnough", Taxation::Jointly,
         {{110, 600}, {112, 300}, {114, 400}, {115, 100}},
         {{114, 300}, {115, 0}, {116, 0}}, {}},
        {"HousingReliefWithinTheTax", Taxation::Alone, {{110, 1000}, {117, 300}},
         {{118, 300}, {119, 0}, {120, 700}, {122, 700}, {123, 0}}, {}},
        {"HousingReliefAboveTheTaxCarriedOn", Taxation::Alone, {{110, 1000}, {117, 1500}},
         {{118, 1000}, {119, 500}, {120, 0}}, {}},
        {"TaxDueRoundedUpToTenGrosze", Taxation::Alone, {{110, 1234.56}}, {{116, 1234.56}, {120, 1234.6}}, {}},
        {"TaxDueRoundedDownToTenGrosze", Taxation::Alone, {{110, 1234.54}}, {{120, 1234.5}}, {}},
        {"TaxDueHalfRoundedUp", Taxation::Alone, {{110, 1234.55}}, {{120, 1234.6}}, {}},
        // Halves of larger amounts, stored below their decimal value, still round up
        // to ten grosze, and the amount to pay or overpaid follows.
        {"TaxDueHalfOfThousandsRoundedUp", Taxation::Alone, {{110, 1638.85}, {48, 1000}},
         {{111, 1638.85}, {116, 1638.85}, {120, 1638.9}, {121, 1000}, {122, 638.9}, {123, 0}}, {}},
        {"OverpaidAfterAHalfRoundedUp", Taxation::Alone, {{110, 6535.95}, {48, 7000}},
         {{120, 6536}, {122, 0}, {123, 464}}, {}},
        {"TaxDueHalfOfTensOfThousandsRoundedUp", Taxation::Alone, {{110, 11540.55}}, {{120, 11540.6}}, {}},
        {"TaxDueHalfAfterTheReliefRoundedUp", Taxation::Alone, {{110, 10500.05}, {117, 500}},
         {{118, 500}, {120, 10000.1}}, {}},
        {"AdvancesAboveTheTaxAreOverpaid", Taxation::Alone, {{110, 100}, {48, 250}},
         {{120, 100}, {121, 250}, {122, 0}, {123, 150}}, {}},
        {"TaxAboveTheAdvancesIsToPay", Taxation::Alone, {{110, 400}, {48, 250}},
         {{122, 150}, {123, 0}}, {}},
        {"IndividualBaseInFullZloty", Taxation::Alone, {{44, 40000.49}},
         {{107, 40000.49}, {108, 40000}},
         [](const auto& tax) {
             const double t = tax(40000);
             return Boxes{{109, t}, {111, t}, {116, t}};
         }},
        {"JointBaseIsHalfTheIncomeTaxDoubled", Taxation::Jointly, {{44, 80001}},
         {{107, 80001}, {108, 40001}},
         [](const auto& tax) { return Boxes{{109, 2 * tax(40001)}}; }},
        // A single parent has half the base taxed, and no spouse: what is left in the
        // spouse's boxes counts for nothing but stays there.
        {"SingleParentTaxedOnHalfTheBase", Taxation::SingleParent, {{44, 50000}, {71, 999}},
         {{71, 999}, {96, 0}, {101, 0}, {107, 50000}, {108, 25000}},
         [](const auto& tax) { return Boxes{{109, 2 * tax(25000)}}; }},
        {"IndividuallyTheSpouseColumnsCountForNothing", Taxation::Alone,
         {{44, 30000}, {71, 30000}, {75, 500}, {99, 100}, {103, 50}, {113, 40}, {115, 30}, {110, 100}},
         {{71, 30000}, {75, 500}, {99, 100}, {103, 50}, {113, 40}, {115, 30}, {94, 0}, {96, 0}, {97, 0},
          {101, 0}, {107, 30000}, {108, 30000}, {121, 0}},
         [](const auto& tax) { return Boxes{{109, tax(30000)}, {111, tax(30000) + 100}, {116, tax(30000) + 100}}; }},
        {"AdditionsToTheTax", Taxation::Alone, {{44, 20000}, {110, 15.5}},
         {{108, 20000}},
         [](const auto& tax) { return Boxes{{109, tax(20000)}, {111, tax(20000) + 15.5}}; }},
    };
    return cases;
}

class Pit37Rules : public ::testing::TestWithParam<bool> {
protected:
    // With the parameter true the form computes with the 2000 scale, else without a
    // calculator.
    void SetUp() override
    {
        form_ = makePit37Form(dir_.path());
        form_->prepareNew();
        if (GetParam()) {
            calc_ = scale2000Calculator();
            ASSERT_TRUE(calc_);
            form_->setTaxCalculator(calc_.get());
        }
    }

    double tax(double base) const { return GetParam() ? statutoryTax2000(base) : 0; }

    QTemporaryDir dir_;
    std::unique_ptr<Form> form_;
    ComPtr<IPodatekDochodowy> calc_;
};

TEST_P(Pit37Rules, EdgeCases)
{
    for (const RuleCase& c : ruleCases()) {
        SCOPED_TRACE(c.name);
        form_->prepareNew();
        BoxModel& b = form_->boxes();
        b.setBoolValue(static_cast<int>(c.taxation), true);
        for (const auto& [n, v] : c.input)
            b.setValue(n, v);
        ASSERT_NO_THROW(form_->recalc());
        Boxes expected = c.expected;
        if (c.taxed)
            expected.merge(c.taxed([this](double base) { return tax(base); }));
        for (const auto& [n, v] : expected)
            EXPECT_NEAR(b.value(n), v, 0.001) << "box " << n;
    }
}

TEST_P(Pit37Rules, RecalculatingAgainChangesNothing)
{
    BoxModel& b = form_->boxes();
    b.setBoolValue(206, true);
    for (const auto& [n, v] : Boxes{{44, 52000}, {45, 1146}, {48, 7000}, {71, 30000}, {98, 9000}, {99, 99999},
                                    {110, 12}, {112, 99999}, {113, 1200}, {117, 250}})
        b.setValue(n, v);
    form_->recalc();
    const QString once = b.values();
    form_->recalc();
    EXPECT_EQ(b.values(), once);
}

TEST_P(Pit37Rules, SwitchingToJointTaxationBringsTheSpouseBack)
{
    BoxModel& b = form_->boxes();
    b.setBoolValue(6, true);
    for (const auto& [n, v] : Boxes{{44, 30000}, {71, 30000}, {75, 1000}, {99, 2000}, {113, 300}})
        b.setValue(n, v);
    form_->recalc();
    EXPECT_EQ(b.value(107), 30000);
    EXPECT_EQ(b.value(121), 0);
    EXPECT_EQ(b.value(99), 2000);
    b.setBoolValue(206, true);
    form_->recalc();
    EXPECT_EQ(b.value(101), 28000);
    EXPECT_EQ(b.value(107), 58000);
    EXPECT_EQ(b.value(108), 29000);
    EXPECT_EQ(b.value(121), 1000);
    EXPECT_NEAR(b.value(109), 2 * tax(29000), 0.001);
}

TEST_P(Pit37Rules, NegativeAmountsStoredEarlierCountAsZero)
{
    // No typed or put amount can be negative any more, but a form stored before could
    // hold one: an advance of -500 must not raise the amount to pay, an addition of
    // -100 must not create a housing relief to carry forward.
    BoxModel& b = form_->boxes();
    b.setBoolValue(6, true);
    b.setValue(110, 1000);
    b.find(48)->setValue(-500);
    form_->recalc();
    EXPECT_EQ(b.value(121), 0);
    EXPECT_EQ(b.value(122), 1000);
    b.setValue(110, 0);
    b.find(110)->setValue(-100);
    form_->recalc();
    EXPECT_EQ(b.value(111), tax(0));
    EXPECT_EQ(b.value(118), 0);
    EXPECT_EQ(b.value(119), 0);
}

TEST_P(Pit37Rules, NoInputBoxTakesANegativeAmount)
{
    BoxModel& b = form_->boxes();
    for (int n : {48, 51, 56, 61, 66, 75, 78, 83, 88, 93, 98, 99, 102, 103, 104, 105, 106, 110, 112, 113, 114, 115, 116,
                  117}) {
        const Box* box = b.find(n);
        ASSERT_TRUE(box) << n;
        if (box->role() == BoxRole::Computed)
            continue;
        b.setValues(QString::number(n) + QStringLiteral("=7,00\r\n"));
        EXPECT_FALSE(b.setValue(n, -1)) << n;
        b.setStringValue(n, QStringLiteral("-2,50"));
        EXPECT_EQ(b.value(n), 7) << n;
    }
    b.setValue(48, 300);
    b.setValues(QStringLiteral("48=-500,00\r\n"));
    EXPECT_EQ(b.value(48), 300); // as for a text that is no number: the box is left as it was
}

INSTANTIATE_TEST_SUITE_P(Pit37, Pit37Rules, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Scale2000" : "NoCalculator"; });

TEST(Pit37Tax, CalculatorAskedForTheBaseInGroszeWithoutTheSpouseSwitch)
{
    QTemporaryDir dir;
    auto form = makePit37Form(dir.path());
    ComPtr<FakeCalculator> calc(new FakeCalculator);
    form->setTaxCalculator(calc.get());
    form->boxes().setBoolValue(206, true);
    form->boxes().setValue(44, 1001);
    form->recalc();
    ASSERT_EQ(calc->calls.size(), 1u);
    EXPECT_EQ(calc->calls[0].base, 501); // half of 1001 rounded to a full złoty
    EXPECT_EQ(calc->calls[0].step, 0.01);
    EXPECT_TRUE(calc->calls[0].allowance);
    EXPECT_FALSE(calc->calls[0].spouses);
    EXPECT_NEAR(form->boxes().value(109), 2 * 50.1, 1e-9);
}

TEST(Pit37Tax, TaxIsRoundedToGroszeBeforeDoubling)
{
    QTemporaryDir dir;
    auto form = makePit37Form(dir.path());
    ComPtr<FakeCalculator> calc(new FakeCalculator);
    calc->tax = [](double) { return 10.005; };
    form->setTaxCalculator(calc.get());
    form->boxes().setBoolValue(206, true);
    form->recalc();
    EXPECT_NEAR(form->boxes().value(109), 20.02, 1e-9); // 10.01 doubled
}

TEST(Pit37Tax, FailingCalculatorStopsTheRulesAtTheTax)
{
    QTemporaryDir dir;
    auto form = makePit37Form(dir.path());
    ComPtr<FakeCalculator> calc(new FakeCalculator);
    calc->fail = true;
    form->setTaxCalculator(calc.get());
    BoxModel& b = form->boxes();
    b.setBoolValue(6, true);
    b.setValue(44, 5000);
    b.setValue(109, 777);
    b.setValue(110, 10);
    b.setValue(111, 888);
    b.setValue(48, 300);
    EXPECT_THROW(form->recalc(), std::exception);
    // The steps before the tax kept their results; nothing after it ran.
    EXPECT_EQ(b.value(69), 5000);
    EXPECT_EQ(b.value(108), 5000);
    EXPECT_EQ(b.value(109), 777);
    EXPECT_EQ(b.value(111), 888);
    EXPECT_EQ(b.value(121), 0);
}

// The form object reports the failure as a status.
TEST(Pit37Tax, FailureThroughTheFormObject)
{
    ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    ComPtr<IQuarnDruk> pit37;
    ASSERT_EQ(quarn::com::createInstance(CLSID_Pit37_2000, pit37), S_OK);
    ComPtr<FakeCalculator> calc(new FakeCalculator);
    ASSERT_EQ(pit37->put_TaxCalculator(calc.get()), S_OK);
    ASSERT_EQ(pit37->put_Values(QStringLiteral("6=X\r\n44=5 000,00\r\n")), S_OK);
    EXPECT_EQ(pit37->Recalc(), S_OK);
    double v = 0;
    EXPECT_EQ(pit37->get_Value(109, &v), S_OK);
    EXPECT_EQ(v, 500); // the fake's tenth of the base
    calc->fail = true;
    EXPECT_EQ(pit37->Recalc(), E_UNEXPECTED);
    ASSERT_EQ(pit37->put_TaxCalculator(nullptr), S_OK);
}

// A whole return with the statutory 2000 scale, computed by hand.
class Pit37ByHand : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = makePit37Form(dir_.path());
        form_->prepareNew();
        calc_ = scale2000Calculator();
        ASSERT_TRUE(calc_);
        form_->setTaxCalculator(calc_.get());
    }

    void expect(const Boxes& expected)
    {
        for (const auto& [n, v] : expected)
            EXPECT_NEAR(form_->boxes().value(n), v, 0.001) << "box " << n;
    }

    QTemporaryDir dir_;
    std::unique_ptr<Form> form_;
    ComPtr<IPodatekDochodowy> calc_;
};

TEST_F(Pit37ByHand, TaxpayerAlone)
{
    // Wages 48 000.00 with the basic costs 1 146.00 and advances 6 480.00; a contract
    // for specific work 5 000.00 with 20 % costs and 760.00 advance; social
    // insurance 18.71 % of the wages 8 980.80; health insurance 7.5 % of what is left
    // 2 926.44.
    BoxModel& b = form_->boxes();
    for (const auto& [n, v] : Boxes{{44, 48000}, {45, 1146}, {48, 6480}, {52, 5000}, {53, 1000}, {56, 760},
                                    {98, 8980.80}, {112, 2926.44}})
        b.setValue(n, v);
    form_->recalc();
    expect({
        {46, 46854},   // 48 000 - 1 146
        {54, 4000},    // 5 000 - 1 000
        {67, 53000},   // 48 000 + 5 000
        {68, 2146},    // 1 146 + 1 000
        {69, 50854},   // 46 854 + 4 000
        {70, 7240},    // 6 480 + 760
        {100, 41873.20}, // 50 854 - 8 980.80
        {107, 41873.20},
        {108, 41873},  // full złoty
        {109, 8467.62}, // 5 726.52 + 30 % of (41 873 - 32 736) = 5 726.52 + 2 741.10
        {111, 8467.62},
        {116, 5541.18}, // 8 467.62 - 2 926.44
        {120, 5541.20}, // ten grosze
        {121, 7240},
        {122, 0},
        {123, 1698.80}, // 7 240 - 5 541.20
    });
}

TEST_F(Pit37ByHand, SpousesJointly)
{
    // Taxpayer: wages 60 000.00, costs 1 146.00, advances 9 000.00, social 11 226.00,
    // health 3 658.05; a PIT-O deduction from income 1 000.00 and from tax 200.00.
    // Spouse: wages 24 000.00, costs 1 146.00, advances 2 400.00; pension 12 000.00
    // with advances 1 100.00; social 4 490.40, health 1 463.22.
    BoxModel& b = form_->boxes();
    b.setBoolValue(206, true);
    for (const auto& [n, v] : Boxes{{44, 60000}, {45, 1146}, {48, 9000}, {98, 11226}, {112, 3658.05}, {102, 1000},
                                    {114, 200}, {71, 24000}, {72, 1146}, {75, 2400}, {76, 12000}, {78, 1100},
                                    {99, 4490.40}, {113, 1463.22}})
        b.setValue(n, v);
    form_->recalc();
    expect({
        {69, 58854},     // 60 000 - 1 146
        {70, 9000},
        {73, 22854},     // 24 000 - 1 146
        {77, 12000},
        {94, 36000},     // 24 000 + 12 000
        {96, 34854},     // 22 854 + 12 000
        {97, 3500},      // 2 400 + 1 100
        {100, 47628},    // 58 854 - 11 226
        {101, 30363.60}, // 34 854 - 4 490.40
        {102, 1000},
        {107, 76991.60}, // 47 628 + 30 363.60 - 1 000
        {108, 38496},    // half: 38 495.80, full złoty
        {109, 14909.04}, // 2 x (5 726.52 + 30 % of (38 496 - 32 736)) = 2 x 7 454.52
        {111, 14909.04},
        {116, 9587.77},  // 14 909.04 - 3 658.05 - 1 463.22 - 200
        {120, 9587.80},
        {121, 12500},    // 9 000 + 3 500
        {122, 0},
        {123, 2912.20},  // 12 500 - 9 587.80
    });
}

TEST_F(Pit37ByHand, HighIncomeAloneInTheTopBracket)
{
    BoxModel& b = form_->boxes();
    for (const auto& [n, v] : Boxes{{44, 120000}, {45, 1146}, {48, 30000}, {98, 22452}, {112, 7230.15}})
        b.setValue(n, v);
    form_->recalc();
    expect({
        {108, 96402},    // 120 000 - 1 146 - 22 452
        {109, 27919.32}, // 15 547.32 + 40 % of (96 402 - 65 472) = 15 547.32 + 12 372.00
        {116, 20689.17}, // 27 919.32 - 7 230.15
        {120, 20689.20},
        {122, 0},
        {123, 9310.80},  // 30 000 - 20 689.20
    });
}

} // namespace
