// PIT-36 under each way of taxation, side by side, with the 2000 scale: couples with
// business, rental and children's income and a single parent, each way checked
// against the return settled by hand in whole grosze (the proportional rate of exempt
// foreign income included) and against the form itself switched to that way; and the
// spouse's boxes that move into the spouse's own return.

#include "Pit36TestSupport.h"

#include "forms/declarations/common/TaxationWays.h"
#include "tests/support/HandTax2000.h"

#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::test::PersonGrosze;
using quarn::test::SettledGrosze;
using quarn::test::settleByHand;
using quarn::test::statutoryTax2000Grosze;
using quarn::test::together;

long long grosze(double amount)
{
    return std::llround(amount * 100);
}

constexpr long long zl(long long zloty)
{
    return zloty * 100;
}

// One person's lines of PIT-36, in grosze: a source of income (its first box in the
// taxpayer's table), the children's income and advance of PIT-M, social insurance,
// the health contribution, and exempt foreign income.
struct Person {
    int source = 58; // 58 business, 73 rental
    long long revenue = 0, costs = 0, advances = 0, children = 0, childrenAdvances = 0, social = 0, health = 0,
              foreign = 0;

    PersonGrosze byHand() const
    {
        return {revenue - costs + children - social, health, advances + childrenAdvances};
    }
};

struct Couple {
    const char* name;
    Person taxpayer;
    std::optional<Person> spouse;
};

void PrintTo(const Couple& c, std::ostream* os)
{
    *os << c.name;
}

// The taxpayer's boxes, or the spouse's: 42 further in the income table, one further
// among the pairs of pages 3 and 4.
void fill(BoxModel& b, const Person& p, bool spouse)
{
    const int table = spouse ? 42 : 0;
    const int pair = spouse ? 1 : 0;
    b.setValue(p.source + table, p.revenue / 100.0);
    b.setValue(p.source + 1 + table, p.costs / 100.0);
    b.setValue(p.source + 4 + table, p.advances / 100.0);
    b.setValue(134 + pair, p.children / 100.0);
    b.setValue(136 + pair, p.childrenAdvances / 100.0);
    b.setValue(142 + pair, p.social / 100.0);
    b.setValue(188 + pair, p.health / 100.0);
    b.setValue(180 + pair, p.foreign / 100.0);
}

const Couple kCouples[] = {
    {"BusinessInDifferentBrackets",
     {58, zl(120000), zl(40000), zl(18000), 0, 0, zl(6000), zl(1800), 0},
     Person{73, zl(36000), zl(6000), zl(5000), 0, 0, 0, 0, 0}},
    {"ChildrensIncomeOnBothSides",
     {58, zl(50000), zl(20000), zl(4000), zl(3000), zl(300), 0, zl(900), 0},
     Person{58, zl(48000), zl(18000), zl(3800), zl(3000), zl(300), 0, zl(900), 0}},
    {"ExemptForeignIncome",
     {58, zl(70000), zl(10000), zl(9000), 0, 0, 0, 0, zl(20000)},
     Person{73, zl(15000), zl(1000), zl(1500), 0, 0, 0, 0, zl(5000)}},
    {"SingleParentWithRental", {73, zl(40000), zl(4000), zl(5500), 0, 0, 0, zl(700), 0}, std::nullopt},
};

// The tax of a base with exempt foreign income: the scale's average rate on the income
// with the foreign one, to four decimals, applied to the base. `income` and `foreign`
// in grosze; halved for spouses and single parents, the tax then doubled.
long long proportionalTax(long long income, long long foreign, bool halved)
{
    const long long whole = income + foreign;            // grosze, of X or of 2X
    const long long divisor = halved ? 200 : 100;        // X in złoty is whole / divisor
    const long long scaleTax = statutoryTax2000Grosze((whole + divisor / 2) / divisor);
    // The rate in ten-thousandths: 10 000 * (scaleTax / 100) / (whole / divisor).
    const long long rate = (2 * 100 * divisor * scaleTax + whole) / (2 * whole);
    const long long base = halved ? (income + 100) / 200 : (income + 50) / 100;
    return (base * rate + 50) / 100 * (halved ? 2 : 1);
}

SettledGrosze settle(const PersonGrosze& p, long long foreign, bool halved)
{
    SettledGrosze r = settleByHand(p, halved);
    if (foreign == 0)
        return r;
    r.tax = proportionalTax(p.income, foreign, halved);
    const long long afterHealth = r.tax - std::min(p.fromTax, r.tax);
    r.taxDue = (afterHealth + 5) / 10 * 10;
    r.toPay = std::max(0LL, r.taxDue - p.advances);
    r.refund = std::max(0LL, p.advances - r.taxDue);
    return r;
}

std::vector<SettledGrosze> byHand(const Couple& c, TaxationWay way)
{
    const PersonGrosze t = c.taxpayer.byHand();
    if (way == TaxationWay::Joint) {
        const long long foreign = c.taxpayer.foreign + (c.spouse ? c.spouse->foreign : 0);
        return {settle(c.spouse ? together(t, c.spouse->byHand()) : t, foreign, true)};
    }
    std::vector<SettledGrosze> returns{settle(t, c.taxpayer.foreign, way == TaxationWay::SingleParent)};
    if (c.spouse)
        returns.push_back(settle(c.spouse->byHand(), c.spouse->foreign, false));
    return returns;
}

class Pit36Ways : public ::testing::TestWithParam<Couple> {
protected:
    void SetUp() override
    {
        calc_ = quarn::test::scale2000Calculator();
        ASSERT_TRUE(calc_);
    }

    std::unique_ptr<Form> freshForm() const
    {
        auto form = makePit36Form(dir_.path());
        form->prepareNew();
        form->setTaxCalculator(calc_.get());
        const Couple& c = GetParam();
        fill(form->boxes(), c.taxpayer, false);
        if (c.spouse) {
            form->boxes().setStringValue(24, QStringLiteral("Nowak"));
            fill(form->boxes(), *c.spouse, true);
        }
        form->recalc();
        return form;
    }

    QTemporaryDir dir_;
    ComPtr<IPodatekDochodowy> calc_;
};

TEST_P(Pit36Ways, EachWayAsSettledByHandAndAsTheFormSwitchedToIt)
{
    const std::unique_ptr<Form> form = freshForm();
    const QString before = form->boxes().values();
    const std::optional<TaxationComparison> c = form->declaration().compareWays(*form);
    ASSERT_TRUE(c);
    EXPECT_EQ(form->boxes().values(), before);
    ASSERT_EQ(c->ways.size(), 3u);
    const int boxes[] = {6, 306, 406};
    std::vector<long long> totals;
    for (std::size_t i = 0; i < c->ways.size(); ++i) {
        const WayOutcome& w = c->ways[i];
        SCOPED_TRACE(w.caption.toStdString());
        EXPECT_EQ(w.choiceBox, boxes[i]);
        const std::vector<SettledGrosze> expected = byHand(GetParam(), w.way);
        ASSERT_EQ(w.returns.size(), expected.size());
        long long total = 0;
        for (std::size_t r = 0; r < expected.size(); ++r) {
            EXPECT_EQ(grosze(w.returns[r].tax), expected[r].tax) << r;
            EXPECT_EQ(grosze(w.returns[r].taxDue), expected[r].taxDue) << r;
            EXPECT_EQ(grosze(w.returns[r].toPay), expected[r].toPay) << r;
            EXPECT_EQ(grosze(w.returns[r].refund), expected[r].refund) << r;
            total += expected[r].taxDue;
        }
        EXPECT_EQ(grosze(w.taxDue), total);
        totals.push_back(total);

        // The form switched to the way computes the taxpayer's return of the table, and
        // the spouse's own return started from it the spouse's.
        const std::unique_ptr<Form> switched = freshForm();
        chooseWay(*switched, w);
        switched->recalc();
        EXPECT_EQ(grosze(switched->boxes().value(198)), grosze(w.returns[0].taxDue));
        EXPECT_EQ(grosze(switched->boxes().value(200)), grosze(w.returns[0].toPay));
        EXPECT_EQ(grosze(switched->boxes().value(201)), grosze(w.returns[0].refund));
        if (w.spouseFilesOwn()) {
            auto spouse = makePit36Form(dir_.path());
            spouse->setTaxCalculator(calc_.get());
            spouse->boxes().setValues(switched->declaration().spouseOwnReturn(*switched));
            spouse->recalc();
            EXPECT_EQ(spouse->boxes().stringValue(12), QStringLiteral("Nowak"));
            EXPECT_EQ(grosze(spouse->boxes().value(198)), grosze(w.returns[1].taxDue));
            EXPECT_EQ(grosze(spouse->boxes().value(199)), grosze(w.returns[1].advances));
        }
    }
    const long long least = *std::min_element(totals.begin(), totals.end());
    for (std::size_t i = 0; i < totals.size(); ++i) {
        EXPECT_EQ(grosze(c->ways[i].difference), totals[i] - least) << i;
        EXPECT_EQ(c->ways[i].cheapest, totals[i] == least) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Couples, Pit36Ways, ::testing::ValuesIn(kCouples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pit36WaysBoxes, EverySpouseBoxHasItsPlaceInTheSpousesOwnReturn)
{
    QTemporaryDir dir;
    const auto form = makePit36Form(dir.path());
    const TaxationBoxes& t = Pit36::taxationBoxes();
    QSet<int> spouse, taxpayer;
    for (const auto& [s, p] : t.spouseToTaxpayer) {
        EXPECT_TRUE(form->boxes().find(s)) << s;
        EXPECT_TRUE(form->boxes().find(p)) << p;
        EXPECT_FALSE(spouse.contains(s) || taxpayer.contains(s)) << s;
        EXPECT_FALSE(taxpayer.contains(p) || spouse.contains(p)) << p;
        spouse.insert(s);
        taxpayer.insert(p);
    }
    const QSet<int> own(t.taxpayerOnly.begin(), t.taxpayerOnly.end());
    const QSet<int> amounts(t.returnAmounts.begin(), t.returnAmounts.end());
    const BoxModel& b = form->boxes();
    for (int i = 0; i < b.count(); ++i) {
        const Box& box = b.at(i);
        const int n = box.number();
        if (box.isSpouse()) {
            EXPECT_TRUE(spouse.contains(n)) << n << " is the spouse's but does not move";
        }
        if (box.kind() == BoxKind::Numeric && box.role() != BoxRole::Computed) {
            EXPECT_TRUE(spouse.contains(n) || taxpayer.contains(n) || own.contains(n) || amounts.contains(n)
                        || n == t.housingIncome || n == t.housingTax)
                << n << " belongs to nobody";
        }
    }
}

// The spouse's own PIT-M and PIT-C go with the spouse, counted there; the taxpayer's
// attachments stay behind.
TEST(Pit36WaysBoxes, TheSpousesAttachmentsGoIntoTheSpousesReturn)
{
    QTemporaryDir dir;
    auto form = makePit36Form(dir.path());
    form->prepareNew();
    BoxModel& b = form->boxes();
    b.setStringValue(24, QStringLiteral("Nowak"));
    b.setStringValue(kAttachmentValuesBox + Pit36::PitO, QStringLiteral("27=100,00%%"));
    b.setStringValue(kAttachmentValuesBox + Pit36::SpousePitM, QStringLiteral("29=3 000,00%%"));
    b.setValue(39, 1);
    b.setValue(38, 1);
    b.setValue(135, 3000);
    const QString values = form->declaration().spouseOwnReturn(*form);
    auto spouse = makePit36Form(dir.path());
    spouse->boxes().setValues(values);
    const BoxModel& s = spouse->boxes();
    EXPECT_EQ(s.stringValue(kAttachmentValuesBox + Pit36::PitM), QStringLiteral("29=3 000,00%%"));
    EXPECT_EQ(s.stringValue(kAttachmentValuesBox + Pit36::SpousePitM), QString());
    EXPECT_EQ(s.stringValue(kAttachmentValuesBox + Pit36::PitO), QString());
    EXPECT_EQ(s.value(38), 1); // its PIT-M
    EXPECT_EQ(s.value(39), 0); // no PIT-O of its own yet
    EXPECT_EQ(s.value(134), 3000);
    EXPECT_EQ(s.value(135), 0);
    EXPECT_TRUE(s.boolValue(6));
    EXPECT_TRUE(s.boolValue(42));
    // Taxed jointly there is no spouse's return to start.
    b.setBoolValue(306, true);
    EXPECT_TRUE(form->declaration().spouseOwnReturn(*form).isEmpty());
}

} // namespace
