// PIT-D on its model: a new attachment, the renovation limit by what was renovated,
// the boxes that refuse an amount, the spouse's boxes. The calculation cases are in
// tests/declarations/cases/pitd.cases.

#include "PitDTestSupport.h"

#include <set>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

TEST(PitDModel, NewAttachmentHasBrakCheckedAndNothingElse)
{
    auto form = makePitDForm();
    form->prepareNew();
    const BoxModel& b = form->boxes();
    EXPECT_TRUE(b.boolValue(27));
    EXPECT_FALSE(b.boolValue(227));
    EXPECT_FALSE(b.boolValue(327));
    for (int i = 0; i < b.count(); ++i) {
        const Box& box = b.at(i);
        SCOPED_TRACE(box.number());
        // Every amount is empty, and the rules have not been asked yet: the limit of
        // rows 2-4 (66) is still 0.
        switch (box.kind()) {
        case BoxKind::Check: EXPECT_FALSE(box.isChecked()); break;
        case BoxKind::Text: EXPECT_TRUE(box.text().isEmpty()); break;
        case BoxKind::Numeric: EXPECT_EQ(box.value(), 0); break;
        default: break;
        }
    }
}

TEST(PitDModel, RenovationLimitByWhatWasRenovated)
{
    const struct {
        bool flat, building, gas;
        double limit;
    } rows[] = {
        {false, false, false, 0},   {true, false, false, 3850}, {false, true, false, 4620},
        {true, true, false, 4620},  {true, false, true, 4620},  {false, true, true, 5390},
        {true, true, true, 5390},   {false, false, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.flat << r.building << r.gas);
        auto form = makePitDForm();
        form->prepareNew();
        BoxModel& b = form->boxes();
        b.setBoolValue(87, r.flat);
        b.setBoolValue(88, r.building);
        b.setBoolValue(89, r.gas);
        b.setValue(91, 100000);
        form->recalc();
        EXPECT_EQ(b.value(90), r.limit);
        // 19 % of 100 000 is above every limit: the deduction is the limit.
        EXPECT_EQ(b.value(92), r.limit);
    }
}

TEST(PitDModel, AmountsRefusedByTheirBoxes)
{
    const struct {
        int box;
        double amount;
        bool taken;
    } rows[] = {
        {30, 100, true},    // the whole building
        {30, 100.01, false}, // more than the whole: a typo that would multiply the limit
        {29, 9999, true},
        {29, 10000, false},
        {32, -1, false},    // expenses are never negative
        {33, -1, false},
        {91, -0.01, false},
        {31, 154000, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.box << " " << r.amount);
        auto form = makePitDForm();
        form->prepareNew();
        BoxModel& b = form->boxes();
        b.setValue(r.box, 7);
        EXPECT_EQ(b.setValue(r.box, r.amount), r.taken);
        EXPECT_EQ(b.value(r.box), r.taken ? r.amount : 7);
        // Values put and StringValue put refuse it alike.
        b.setValue(r.box, 7);
        b.setStringValue(r.box, QString::number(r.amount, 'f', 2));
        EXPECT_EQ(b.value(r.box), r.taken ? r.amount : 7);
    }
}

TEST(PitDModel, SpouseBoxesAreTheSpousesDataAndSplits)
{
    auto form = makePitDForm();
    std::set<int> marked;
    for (int i = 0; i < form->boxes().count(); ++i)
        if (form->boxes().at(i).isSpouse())
            marked.insert(form->boxes().at(i).number());
    std::set<int> expected = {2, 58, 60, 100, 102};
    for (int n = 15; n <= 26; ++n)
        expected.insert(n);
    EXPECT_EQ(marked, expected);
}

TEST(PitDModel, ChecksBeforeFiling)
{
    const struct {
        const char* name;
        QString values;
        QList<int> boxesFound;
    } cases[] = {
        {"Identified", QStringLiteral("1=526-000-12-46\r\n3=Kowalski\r\n4=Jan\r\n27=X\r\n"), {}},
        {"Unidentified", QStringLiteral("27=X\r\n"), {1, 3, 4}},
        {"OneInvestmentWithoutItsYear", QStringLiteral("1=526-000-12-46\r\n3=K\r\n4=J\r\n227=X\r\n"), {28}},
        {"TaxpayersShareAboveTheWhole",
         QStringLiteral("1=526-000-12-46\r\n3=K\r\n4=J\r\n27=X\r\n37=100\r\n59=200\r\n"), {59}},
        // The spouse's parts (boxes shown with a spouse named in 15).
        {"SpousesShareAboveTheWhole",
         QStringLiteral("1=526-000-12-46\r\n3=K\r\n4=J\r\n15=K\r\n27=X\r\n37=100\r\n60=200\r\n"), {60}},
        {"SharesTogetherAboveTheWhole",
         QStringLiteral("1=526-000-12-46\r\n3=K\r\n4=J\r\n15=K\r\n27=X\r\n37=100\r\n59=60\r\n60=40,01\r\n"),
         {59}},
        {"SharesMakingUpTheWhole",
         QStringLiteral("1=526-000-12-46\r\n3=K\r\n4=J\r\n15=K\r\n27=X\r\n37=100\r\n59=60\r\n60=40\r\n"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = makePitDForm();
        form->prepareNew();
        form->boxes().setValues(c.values);
        form->recalc();
        QList<int> found;
        for (const CheckFinding& f : runChecks(form->boxes(), form->declaration().checks()))
            found << f.box;
        EXPECT_EQ(found, c.boxesFound);
    }
}

} // namespace
