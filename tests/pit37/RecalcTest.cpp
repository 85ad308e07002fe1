// The calculation of PIT-37 on its boxes beyond plain input and expected boxes (those
// cases are data, tests/declarations/cases/pit37.cases): recalculating twice,
// switching the taxation, negative amounts, the tax call itself and a failure
// stopping the rules.

#include "Pit37TestSupport.h"

#include <QTemporaryDir>

#include <map>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

using Boxes = std::map<int, double>;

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

// Back from joint to individual taxation: the spouse's computed income leaves the
// return with the spouse (box 101 was left holding it), the spouse's typed amounts stay
// for a switch back.
TEST_P(Pit37Rules, SwitchingToIndividualTaxationLeavesNoSpouseAmountComputed)
{
    BoxModel& b = form_->boxes();
    b.setBoolValue(206, true);
    for (const auto& [n, v] : Boxes{{44, 30000}, {71, 30000}, {75, 1000}, {99, 2000}})
        b.setValue(n, v);
    form_->recalc();
    ASSERT_EQ(b.value(101), 28000);
    b.setBoolValue(6, true);
    form_->recalc();
    for (int n : {73, 96, 101, 103})
        EXPECT_EQ(b.value(n), 0) << n;
    EXPECT_EQ(b.value(107), 30000);
    EXPECT_EQ(b.value(71), 30000);
    EXPECT_EQ(b.value(99), 2000);
    b.setBoolValue(206, true);
    form_->recalc();
    EXPECT_EQ(b.value(101), 28000);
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
    // A whole-form load: the refused amount leaves the box empty, never as it was (what
    // it held may belong to the form loaded before).
    EXPECT_EQ(b.value(48), 0);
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

} // namespace
