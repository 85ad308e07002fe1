// PIT-37 under each way of taxation, side by side: couples and a single parent with the
// 2000 scale, each way checked against the return settled by hand in whole grosze, and
// against the form itself switched to that way.

#include "Pit37TestSupport.h"

#include "forms/declarations/common/Attachment.h"
#include "forms/declarations/common/Declarations.h"
#include "forms/declarations/common/TaxationWays.h"
#include "tests/support/HandTax2000.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::test::PersonGrosze;
using quarn::test::SettledGrosze;
using quarn::test::settleByHand;
using quarn::test::together;

// Rounds an amount in złoty to whole grosze, to the nearest with halves away from zero, so double
// results compare exactly: 1234.56 gives 123456.
long long grosze(double amount)
{
    return std::llround(amount * 100);
}

// One person's lines of the return, in grosze: wages (revenue, costs, advance), social
// insurance, PIT-O's deduction from income, the health contribution.
struct Person {
    // All amounts are in grosze; social and pitO reduce income, health reduces the tax and
    // advances are credited against it.
    long long revenue = 0, costs = 0, advances = 0, social = 0, pitO = 0, health = 0;

    // The hand settlement's view of a person: income after costs, social insurance and the PIT-O
    // deduction, then the health contribution and the advances. For EqualIncomes: 4000000 - 114600
    // - 700000 - 0 = 3185400 grosze.
    PersonGrosze byHand() const { return {revenue - costs - social - pitO, health, advances}; }
};

struct Couple {
    const char* name;
    Person taxpayer;
    // A Person{} with all zeros still counts as a spouse (OneIncome), so the spouse's name goes
    // into the form; only nullopt leaves the spouse out entirely.
    std::optional<Person> spouse; // none: no spouse's data in the form
};

// Lets gtest print a parameter as its name alone instead of a dump of the struct's bytes.
void PrintTo(const Couple& c, std::ostream* os)
{
    *os << c.name;
}

// The taxpayer's boxes and the spouse's (27 further in the income table, one further
// among the deductions).
void fill(BoxModel& b, const Person& p, bool spouse)
{
    // The spouse's income lines sit 27 boxes after the taxpayer's, so revenue goes to 44 or 71,
    // costs to 45 or 72 and advances to 48 or 75.
    const int table = spouse ? 27 : 0;
    // Deductions alternate taxpayer and spouse: social 98 or 99, PIT-O 102 or 103, health 112 or
    // 113.
    const int deduction = spouse ? 1 : 0;
    // Dividing by 100.0 turns grosze back into złoty for the box, so 4000050 becomes 40000.50.
    b.setValue(44 + table, p.revenue / 100.0);
    b.setValue(45 + table, p.costs / 100.0);
    b.setValue(48 + table, p.advances / 100.0);
    b.setValue(98 + deduction, p.social / 100.0);
    b.setValue(102 + deduction, p.pitO / 100.0);
    b.setValue(112 + deduction, p.health / 100.0);
}

// Złoty written as grosze.
constexpr long long zl(long long zloty)
{
    return zloty * 100;
}

// The couples cover one income, equal incomes, very unequal ones, deductions on one side and
// different brackets. The spouse revenue 4000050 is 40 000,50 zł, not whole złoty, so rounding of
// the base is exercised. SingleParent has no spouse at all.
const Couple kCouples[] = {
    {"OneIncome", {zl(60000), zl(1146), zl(9000), 0, 0, zl(1500)}, Person{}},
    {"EqualIncomes",
     {zl(40000), zl(1146), zl(5200), zl(7000), 0, zl(1200)},
     Person{zl(40000), zl(1146), zl(5200), zl(7000), 0, zl(1200)}},
    {"VeryUnequalIncomes",
     {zl(150000), zl(1146), zl(30000), 0, 0, zl(3000)},
     Person{zl(12000), zl(1146), zl(600), 0, 0, zl(300)}},
    {"DeductionsOnOneSide",
     {zl(50000), zl(1146), zl(6500), zl(8000), zl(2000), zl(1500)},
     Person{zl(30000), zl(1146), zl(3000), 0, 0, 0}},
    {"IncomesInDifferentBrackets",
     {zl(80000), zl(1146), zl(14000), 0, 0, zl(2000)},
     Person{4000050, zl(1146), zl(4500), 0, 0, zl(700)}},
    {"SingleParent", {zl(50000), zl(1146), zl(6500), 0, 0, zl(1100)}, std::nullopt},
};

// The returns of each way as the couple would settle them by hand.
std::vector<SettledGrosze> byHand(const Couple& c, TaxationWay way)
{
    // Every way starts from the taxpayer's settlement; only the joint way folds the spouse into
    // it.
    const PersonGrosze t = c.taxpayer.byHand();
    switch (way) {
    case TaxationWay::Joint:
        // One joint return with the flag true; without spouse data the taxpayer's figures are
        // settled jointly alone.
        return {settleByHand(c.spouse ? together(t, c.spouse->byHand()) : t, true)};
    case TaxationWay::Individual:
    case TaxationWay::SingleParent: {
        // The taxpayer's return comes first and the spouse's second, matching the order of
        // WayOutcome::returns; the flag is true only for a single parent.
        std::vector<SettledGrosze> returns{settleByHand(t, way == TaxationWay::SingleParent)};
        if (c.spouse)
            returns.push_back(settleByHand(c.spouse->byHand(), false));
        return returns;
    }
    }
    // Reached only for a way outside the three cases; the empty list then fails the size assertion
    // in the caller.
    return {};
}

class Pit37Ways : public ::testing::TestWithParam<Couple> {
protected:
    // The calculator must exist before freshForm, which attaches calc_ to the form it builds.
    void SetUp() override
    {
        calc_ = scale2000Calculator();
        ASSERT_TRUE(calc_);
        form_ = freshForm();
    }

    // The couple's return, taxed individually as a new return is.
    std::unique_ptr<Form> freshForm() const
    {
        // Each call builds a new form, so a test that switches ways can start every way from the
        // same individually taxed return.
        auto form = makePit37Form(dir_.path());
        form->prepareNew();
        form->setTaxCalculator(calc_.get());
        const Couple& c = GetParam();
        fill(form->boxes(), c.taxpayer, false);
        form->boxes().setStringValue(12, QStringLiteral("Nowak"));
        // The spouse's surname and first name are set only with spouse data, which is what makes
        // the form count a spouse.
        if (c.spouse) {
            form->boxes().setStringValue(24, QStringLiteral("Nowak"));
            form->boxes().setStringValue(25, QStringLiteral("Anna"));
            fill(form->boxes(), *c.spouse, true);
        }
        // Recalculating fills the computed boxes before any comparison reads them.
        form->recalc();
        return form;
    }

    TaxationComparison compare() const
    {
        // EXPECT rather than ASSERT, so a missing comparison still returns an empty one, and the
        // callers' size assertions stop the test.
        const std::optional<TaxationComparison> c = form_->declaration().compareWays(*form_);
        EXPECT_TRUE(c);
        return c ? *c : TaxationComparison{};
    }

    QTemporaryDir dir_;
    ComPtr<IPodatekDochodowy> calc_;
    std::unique_ptr<Form> form_;
};

TEST_P(Pit37Ways, EachWayAsSettledByHand)
{
    const Couple& couple = GetParam();
    const TaxationComparison c = compare();
    EXPECT_EQ(c.form, QStringLiteral("PIT-37"));
    EXPECT_EQ(c.spouse, couple.spouse.has_value());
    ASSERT_EQ(c.ways.size(), 3u);
    // The ways come in the order individual, joint, single parent; each is chosen by its own box.
    const int boxes[] = {6, 206, 306};
    // -1 marks that no total has been seen yet; the first total replaces it and later ones take
    // the minimum.
    long long cheapest = -1;
    std::vector<long long> totals;
    for (std::size_t i = 0; i < c.ways.size(); ++i) {
        const WayOutcome& w = c.ways[i];
        SCOPED_TRACE(w.caption.toStdString());
        EXPECT_EQ(w.choiceBox, boxes[i]);
        // prepareNew leaves individual taxation chosen, so only the first way may be marked
        // chosen.
        EXPECT_EQ(w.chosen, i == 0); // a new return is taxed individually
        const std::vector<SettledGrosze> expected = byHand(couple, w.way);
        ASSERT_EQ(w.returns.size(), expected.size());
        long long total = 0, toPay = 0, refund = 0;
        for (std::size_t r = 0; r < expected.size(); ++r) {
            // The hand settlement gives the base in whole złoty and every other figure in grosze,
            // hence the factor 100 on this line only.
            EXPECT_EQ(grosze(w.returns[r].base), expected[r].base * 100) << r;
            EXPECT_EQ(grosze(w.returns[r].tax), expected[r].tax) << r;
            EXPECT_EQ(grosze(w.returns[r].taxDue), expected[r].taxDue) << r;
            EXPECT_EQ(grosze(w.returns[r].toPay), expected[r].toPay) << r;
            EXPECT_EQ(grosze(w.returns[r].refund), expected[r].refund) << r;
            // A way's totals are the sums over its returns: one return for joint taxation, up to
            // two otherwise.
            total += expected[r].taxDue;
            toPay += expected[r].toPay;
            refund += expected[r].refund;
        }
        EXPECT_EQ(grosze(w.taxDue), total);
        EXPECT_EQ(grosze(w.toPay), toPay);
        EXPECT_EQ(grosze(w.refund), refund);
        totals.push_back(total);
        cheapest = cheapest < 0 ? total : std::min(cheapest, total);
    }
    for (std::size_t i = 0; i < c.ways.size(); ++i) {
        // The difference is measured from the cheapest way, so the cheapest shows 0; several ways
        // can tie for cheapest.
        EXPECT_EQ(grosze(c.ways[i].difference), totals[i] - cheapest) << i;
        EXPECT_EQ(c.ways[i].cheapest, totals[i] == cheapest) << i;
    }
    // The recommended index must be valid and point to a way whose total is the minimum.
    ASSERT_GE(c.recommended(), 0);
    EXPECT_EQ(totals[static_cast<std::size_t>(c.recommended())], cheapest);
}

TEST_P(Pit37Ways, TheFormSwitchedToAWayShowsItsReturn)
{
    const QString before = form_->boxes().values();
    const TaxationComparison c = compare();
    // compareWays must work on copies; the values text of the form is unchanged after it.
    EXPECT_EQ(form_->boxes().values(), before); // comparing leaves the form as it was
    for (const WayOutcome& w : c.ways) {
        SCOPED_TRACE(w.caption.toStdString());
        // A new form for each way, so an earlier way's choice cannot leak into the next check.
        const std::unique_ptr<Form> form = freshForm();
        chooseWay(*form, w);
        form->recalc();
        const BoxModel& b = form->boxes();
        EXPECT_TRUE(b.boolValue(w.choiceBox));
        // Box 120 holds the tax due, 122 the amount to pay and 123 the refund; returns[0] is
        // always the taxpayer's.
        EXPECT_EQ(grosze(b.value(120)), grosze(w.returns[0].taxDue));
        EXPECT_EQ(grosze(b.value(122)), grosze(w.returns[0].toPay));
        EXPECT_EQ(grosze(b.value(123)), grosze(w.returns[0].refund));
        if (!w.spouseFilesOwn())
            continue;
        // The spouse's own return, started from this one, computes what the table says.
        const QString values = spouseReturnValues(*form, Pit37::taxationBoxes());
        ASSERT_FALSE(values.isEmpty());
        const std::unique_ptr<Form> spouse = makePit37Form(dir_.path());
        spouse->setTaxCalculator(calc_.get());
        spouse->boxes().setValues(values);
        spouse->recalc();
        const BoxModel& s = spouse->boxes();
        // In the spouse's own return the spouse is the taxpayer: surname and first name move from
        // 24 and 25 into 12 and 13, the spouse columns are empty and the spouse's revenue is in
        // box 44.
        EXPECT_TRUE(s.boolValue(6));
        EXPECT_EQ(s.stringValue(12), QStringLiteral("Nowak"));
        EXPECT_EQ(s.stringValue(13), QStringLiteral("Anna"));
        EXPECT_EQ(s.stringValue(24), QString());
        EXPECT_EQ(s.value(71), 0);
        EXPECT_EQ(grosze(s.value(44)), GetParam().spouse->revenue);
        // returns[1] is the spouse's separate return in the comparison, which the spouse's own
        // form must reproduce.
        EXPECT_EQ(grosze(s.value(120)), grosze(w.returns[1].taxDue));
        EXPECT_EQ(grosze(s.value(122)), grosze(w.returns[1].toPay));
        EXPECT_EQ(grosze(s.value(123)), grosze(w.returns[1].refund));
    }
}

TEST_P(Pit37Ways, ConditionsTheFormCannotKnowAreSaidNotDecided)
{
    const TaxationComparison c = compare();
    ASSERT_EQ(c.ways.size(), 3u);
    EXPECT_TRUE(c.ways[0].conditions.isEmpty());
    ASSERT_EQ(c.ways[1].conditions.size(), 1);
    // Only the joint and single-parent ways carry a condition the form cannot check, each exactly
    // one text; the individual way has none.
    EXPECT_TRUE(c.ways[1].conditions[0].contains(QString::fromUtf8("wspólności majątkowej")));
    ASSERT_EQ(c.ways[2].conditions.size(), 1);
    EXPECT_TRUE(c.ways[2].conditions[0].contains(QString::fromUtf8("samotnie wychowywał")));
    // Without the spouse's data the joint return is still computed, and says so.
    EXPECT_EQ(c.ways[1].notes.join(QLatin1Char(' ')).contains(QString::fromUtf8("nie ma danych małżonka")),
              !GetParam().spouse.has_value());
}

// Test names come from Couple::name, so each name must be unique and made of letters, digits or
// underscores as gtest requires.
INSTANTIATE_TEST_SUITE_P(Couples, Pit37Ways, ::testing::ValuesIn(kCouples),
                         [](const auto& info) { return std::string(info.param.name); });

// ----- the housing deductions of PIT-D -----------------------------------------

class Pit37WaysHousing : public ::testing::Test {
protected:
    void SetUp() override
    {
        calc_ = scale2000Calculator();
        ASSERT_TRUE(calc_);
        form_ = makePit37Form(dir_.path());
        form_->prepareNew();
        form_->setTaxCalculator(calc_.get());
        BoxModel& b = form_->boxes();
        // A spouse surname alone marks the return as a couple's.
        b.setStringValue(24, QStringLiteral("Nowak"));
        // Taxpayer 70 000 zł and spouse 30 000 zł of revenue, without social, PIT-O or health
        // amounts, so the housing relief is the only deduction.
        fill(b, {zl(70000), zl(1146), zl(12000), 0, 0, 0}, false);
        fill(b, {zl(30000), zl(1146), zl(4000), 0, 0, 0}, true);
    }

    // A confirmed PIT-D kept in the return: the whole deduction from income and from
    // tax, and the spouses' request (the taxpayer's part, the spouse's part).
    void keepPitD(double whole, double wholeTax, double mine, double mineTax, double theirs, double theirsTax)
    {
        // The PIT-D data is built on its own layout: 56 and 98 hold the whole deduction, 59 and
        // 101 the taxpayer's part, 60 and 102 the spouse's.
        const std::unique_ptr<Declaration> pitD = makePitDData();
        BoxModel d(pitD->layout());
        d.setValue(56, whole);
        d.setValue(98, wholeTax);
        d.setValue(59, mine);
        d.setValue(101, mineTax);
        d.setValue(60, theirs);
        d.setValue(102, theirsTax);
        // The packed PIT-D values go into the return's attachment box for PIT-D, and 104 and 117
        // get the whole, as the return holds after a confirmed PIT-D.
        form_->boxes().setStringValue(kAttachmentValuesBox + Pit37::PitD, packAttachmentValues(d.values()));
        form_->boxes().setValue(104, whole);
        form_->boxes().setValue(117, wholeTax);
    }

    const WayOutcome& way(const TaxationComparison& c, TaxationWay w)
    {
        // Looks a way up by kind rather than position; a missing way throws, which gtest reports
        // as a failure of the test.
        for (const WayOutcome& o : c.ways)
            if (o.way == w)
                return o;
        throw std::logic_error("no such way");
    }

    // The housing boxes of the spouse's own return started from the form.
    std::pair<double, double> spouseHousing()
    {
        // Neither prepareNew nor a calculator: the housing boxes are read straight after loading,
        // without recalculating.
        auto spouse = makePit37Form(dir_.path());
        spouse->boxes().setValues(spouseReturnValues(*form_, Pit37::taxationBoxes()));
        return {spouse->boxes().value(104), spouse->boxes().value(117)};
    }

    QTemporaryDir dir_;
    ComPtr<IPodatekDochodowy> calc_;
    std::unique_ptr<Form> form_;
};

TEST_F(Pit37WaysHousing, SeparateReturnsTakeTheSharesTheSpousesRequested)
{
    keepPitD(10000, 800, 6000, 500, 4000, 300);
    const TaxationComparison c = *form_->declaration().compareWays(*form_);
    const WayOutcome& joint = way(c, TaxationWay::Joint);
    // The joint return already holds the whole deduction, so that way has no boxes to set.
    EXPECT_TRUE(joint.sets.empty()); // the whole is what the return holds
    const WayOutcome& alone = way(c, TaxationWay::Individual);
    ASSERT_EQ(alone.sets.size(), 2u);
    EXPECT_EQ(alone.sets[0], (std::pair<int, double>{104, 6000}));
    EXPECT_EQ(alone.sets[1], (std::pair<int, double>{117, 500}));
    EXPECT_EQ(spouseHousing(), (std::pair<double, double>{4000, 300}));

    // The taxpayer's return as the table says: income less the taxpayer's part, the
    // relief off the tax.
    const long long income = zl(70000 - 1146 - 6000);
    // Taxpayer's income 70000 - 1146 - 6000 = 62854 zł, with the 500 zł relief and 12000 zł of
    // advances.
    EXPECT_EQ(grosze(alone.returns[0].taxDue), settleByHand({income, zl(500), zl(12000)}, false).taxDue);
    EXPECT_EQ(grosze(alone.returns[1].taxDue),
              settleByHand({zl(30000 - 1146 - 4000), zl(300), zl(4000)}, false).taxDue);
    // Joint: 100000 - 2292 - 10000 = 87708 zł of income, the whole 800 zł relief and 16000 zł of
    // advances together.
    EXPECT_EQ(grosze(joint.returns[0].taxDue),
              settleByHand({zl(70000 + 30000 - 2 * 1146 - 10000), zl(800), zl(16000)}, true).taxDue);

    // Choosing it writes the taxpayer's part; going back to joint taxation the whole.
    chooseWay(*form_, alone);
    form_->recalc();
    EXPECT_EQ(form_->boxes().value(104), 6000);
    EXPECT_EQ(grosze(form_->boxes().value(120)), grosze(alone.returns[0].taxDue));
    const TaxationComparison again = *form_->declaration().compareWays(*form_);
    // Once the taxpayer's part is in the form, the individual way has nothing left to set.
    EXPECT_TRUE(way(again, TaxationWay::Individual).sets.empty());
    chooseWay(*form_, way(again, TaxationWay::Joint));
    form_->recalc();
    // Going back to joint taxation restores the whole from PIT-D rather than keeping the part.
    EXPECT_EQ(form_->boxes().value(104), 10000);
    EXPECT_EQ(form_->boxes().value(117), 800);
}

TEST_F(Pit37WaysHousing, WithoutTheRequestTheWholeStaysWithWhoFilesPitD)
{
    keepPitD(10000, 800, 0, 0, 0, 0);
    // No shares requested, so the whole goes to whoever files PIT-D, and box 339 says it is the
    // spouse.
    form_->boxes().setBoolValue(339, true); // the spouse files it
    const TaxationComparison c = *form_->declaration().compareWays(*form_);
    const WayOutcome& alone = way(c, TaxationWay::Individual);
    // The taxpayer's separate return then sets both housing boxes to zero and explains that in a
    // note.
    EXPECT_EQ(alone.sets, (std::vector<std::pair<int, double>>{{104, 0}, {117, 0}}));
    EXPECT_TRUE(alone.notes.join(QLatin1Char(' ')).contains(QString::fromUtf8("w całości w zeznaniu małżonka")));
    EXPECT_EQ(spouseHousing(), (std::pair<double, double>{10000, 800}));
}

TEST_F(Pit37WaysHousing, TypedWithoutPitDTheyStayInTheTaxpayersReturn)
{
    // Housing amounts typed with no PIT-D data: the comparison cannot split them, so they stay
    // with the taxpayer and the spouse gets none.
    form_->boxes().setValue(104, 3000);
    form_->boxes().setValue(117, 200);
    const TaxationComparison c = *form_->declaration().compareWays(*form_);
    for (const WayOutcome& w : c.ways)
        EXPECT_TRUE(w.sets.empty()) << w.caption.toStdString();
    EXPECT_TRUE(way(c, TaxationWay::Individual).notes.join(QLatin1Char(' ')).contains(QStringLiteral("bez załącznika PIT-D")));
    EXPECT_EQ(spouseHousing(), (std::pair<double, double>{0, 0}));
}

// ----- what moves into the spouse's own return ------------------------------------

TEST(Pit37WaysBoxes, EverySpouseBoxHasItsPlaceInTheSpousesOwnReturn)
{
    QTemporaryDir dir;
    const auto form = makePit37Form(dir.path());
    const TaxationBoxes& t = Pit37::taxationBoxes();
    QSet<int> spouse, taxpayer;
    // The spouse-to-taxpayer map must name existing boxes and be one-to-one both ways: no spouse
    // box or taxpayer box appears twice.
    for (const auto& [s, p] : t.spouseToTaxpayer) {
        EXPECT_TRUE(form->boxes().find(s)) << s;
        EXPECT_TRUE(form->boxes().find(p)) << p;
        EXPECT_FALSE(spouse.contains(s)) << s;
        EXPECT_FALSE(taxpayer.contains(p)) << p;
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
            // Each box the model marks as the spouse's must have a place in the spouse's own
            // return.
            EXPECT_TRUE(spouse.contains(n)) << n << " is the spouse's but does not move";
        }
        // Every amount the user gives is the taxpayer's, the spouse's, or the return's own.
        if (box.kind() == BoxKind::Numeric && box.role() != BoxRole::Computed) {
            // Every numeric box the user fills must fall into a group, or be one of the two
            // housing boxes handled apart, so nothing is lost when the return is split.
            EXPECT_TRUE(spouse.contains(n) || taxpayer.contains(n) || own.contains(n) || amounts.contains(n)
                        || n == t.housingIncome || n == t.housingTax)
                << n << " belongs to nobody";
        }
    }
}

// ----- the table for people and for programs ----------------------------------------

TEST(Pit37WaysOutput, TableAndJsonSayTheSame)
{
    QTemporaryDir dir;
    auto form = makePit37Form(dir.path());
    form->prepareNew();
    ComPtr<IPodatekDochodowy> calc = scale2000Calculator();
    form->setTaxCalculator(calc.get());
    form->boxes().setStringValue(24, QStringLiteral("Nowak"));
    fill(form->boxes(), {zl(60000), zl(1146), zl(9000), 0, 0, 0}, false);
    const TaxationComparison c = *form->declaration().compareWays(*form);
    const int best = c.recommended();
    // With a single income joint taxation halves the base, so the joint way (index 1) is cheapest.
    ASSERT_EQ(best, 1); // one income: the joint return

    const QStringList lines = comparisonText(c).split(QLatin1Char('\n'));
    auto lineOf = [&](const QString& start) {
        for (const QString& l : lines)
            if (l.startsWith(start))
                return l;
        return QString();
    };
    const QString joint = lineOf(QString::fromUtf8("Wspólnie z małżonkiem (poz. 206)"));
    // The joint line ends with the cheapest marker and shows the joint tax due in the form's
    // amount text.
    EXPECT_TRUE(joint.endsWith(QString::fromUtf8("najtańszy"))) << joint.toStdString();
    EXPECT_TRUE(joint.contains(amountText(c.ways[1].taxDue)));
    const QString alone = lineOf(QStringLiteral("Indywidualnie (poz. 6)"));
    EXPECT_TRUE(alone.contains(QString::fromUtf8("– wybrany")));
    // The chosen individual line ends with its difference from the cheapest, written with a plus
    // sign.
    EXPECT_TRUE(alone.endsWith(QStringLiteral("+") + amountText(c.ways[0].difference))) << alone.toStdString();
    EXPECT_FALSE(lineOf(QString::fromUtf8("    zeznanie małżonka")).isEmpty());
    EXPECT_TRUE(lines.contains(QString::fromUtf8("  warunek: ") + c.ways[1].conditions[0]));

    // The JSON must carry the same choice boxes, tax due, differences, cheapest flags and return
    // counts as the comparison, compared in whole grosze.
    const QJsonObject json = QJsonDocument::fromJson(comparisonJson(c).toUtf8()).object();
    EXPECT_EQ(json.value(QStringLiteral("formularz")).toString(), QStringLiteral("PIT-37"));
    EXPECT_EQ(json.value(QStringLiteral("zalecany")).toString(), QStringLiteral("wspolnie"));
    const QJsonArray ways = json.value(QStringLiteral("sposoby")).toArray();
    ASSERT_EQ(ways.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject w = ways.at(i).toObject();
        const WayOutcome& o = c.ways[static_cast<std::size_t>(i)];
        EXPECT_EQ(w.value(QStringLiteral("pole")).toInt(), o.choiceBox);
        EXPECT_EQ(grosze(w.value(QStringLiteral("podatek_nalezny")).toDouble()), grosze(o.taxDue));
        EXPECT_EQ(grosze(w.value(QStringLiteral("roznica")).toDouble()), grosze(o.difference));
        EXPECT_EQ(w.value(QStringLiteral("najtanszy")).toBool(), o.cheapest);
        EXPECT_EQ(w.value(QStringLiteral("zeznania")).toArray().size(), static_cast<int>(o.returns.size()));
    }
}

TEST(Pit37WaysOutput, WithoutATaxCalculatorThereIsNothingToCompare)
{
    QTemporaryDir dir;
    auto form = makePit37Form(dir.path());
    form->prepareNew();
    // Without a calculator compareWays throws rather than returning an empty comparison.
    EXPECT_THROW(form->declaration().compareWays(*form), std::runtime_error);
}

} // namespace
