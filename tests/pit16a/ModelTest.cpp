// PIT-16A on the model: a new statement, the month table through a Values text, the
// identifying texts, and its checks.

#include "Pit16ATestSupport.h"

#include "tests/support/HostDefaults.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

// The defaults file is written into a temporary folder and that folder is handed to the form as
// its program folder, so prepareNew reads the address from it; the test then checks the year, the
// date, the address, the empty identity boxes and the zeroed month boxes.
TEST(Pit16AModel, NewStatementHasTheYearTodayAndTheAddressDefaults)
{
    QTemporaryDir dir;
    const QString ini = QString::fromUtf8(
        "[default]\r\ndefault_kraj_text=Polska\r\ndefault_wojewodztwo_text=małopolskie\r\n"
        "default_powiat_text=krakowski\r\ndefault_gmina_text=Zielonki\r\ndefault_miasto_text=Bibice\r\n"
        "default_kod_text=32-087\r\ndefault_poczta_text=Zielonki\r\n");
    ASSERT_TRUE(quarn::test::writeHostDefaults(dir.path(), ini));
    auto form = makePit16AForm(dir.path());
    form->boxes().setValue(19, 50); // a new statement forgets what was there
    // The date is taken both before and after prepareNew, so box 45 may hold either day and a run
    // that crosses midnight still passes.
    const QString before = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    form->prepareNew();
    const QString after = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const BoxModel& b = form->boxes();

    // Box 4 is the literal 2000 while box 45 carries today, so the year does not come from the
    // clock.
    EXPECT_EQ(b.stringValue(4), QStringLiteral("2000"));
    EXPECT_TRUE(b.stringValue(45) == before || b.stringValue(45) == after) << qPrintable(b.stringValue(45));
    const struct {
        int box;
        const char* text;
    } address[] = {{9, "Polska"},  {10, "małopolskie"}, {11, "krakowski"}, {12, "Zielonki"},
                   {16, "Bibice"}, {17, "32-087"},      {18, "Zielonki"}};
    for (const auto& a : address)
        EXPECT_EQ(b.stringValue(a.box), QString::fromUtf8(a.text)) << "box " << a.box;
    // These boxes have no key in the file and must come out empty.
    for (int n : {5, 6, 7, 13, 14, 15})
        EXPECT_EQ(b.stringValue(n), QString()) << "box " << n;
    // Box 19, set to 50 above, must read 0 here along with the rest of 19 ... 42.
    for (int n = 19; n <= 42; ++n)
        EXPECT_EQ(b.value(n), 0) << "box " << n;
}

TEST(Pit16AModel, WithoutDefaultsFileTheAddressStaysEmpty)
{
    // The folder holds no defaults file: the address boxes stay empty, and the year is still set.
    QTemporaryDir empty;
    auto form = makePit16AForm(empty.path());
    form->prepareNew();
    for (int n : {9, 10, 11, 12, 16, 18})
        EXPECT_EQ(form->boxes().stringValue(n), QString()) << "box " << n;
    EXPECT_EQ(form->boxes().stringValue(4), QStringLiteral("2000"));
}

TEST(Pit16AModel, MonthTableFromAValuesTextReadsBackMonthByMonth)
{
    auto form = makePit16AForm();
    QString text;
    for (int m = 1; m <= 12; ++m) {
        // The decimal separator is a comma; for m = 1 the text holds a paid 101,00 and a deducted
        // 91,50.
        text += QStringLiteral("%1=%2,00\r\n").arg(Pit16A::paidBox(m)).arg(100 + m);
        text += QStringLiteral("%1=%2,50\r\n").arg(Pit16A::deductedBox(m)).arg(90 + m);
    }
    form->boxes().setValues(text);
    // The values must survive recalc unchanged.
    form->recalc();
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(Pit16A::monthName(m).toStdString());
        EXPECT_EQ(form->boxes().value(Pit16A::paidBox(m)), 100 + m);
        EXPECT_EQ(form->boxes().value(Pit16A::deductedBox(m)), 90 + m + 0.5);
    }
    // The month boxes are 19 ... 42 in order, and the text read back is the one put.
    const QString values = form->boxes().values();
    // The texts give paidBox(m) = 17 + 2m and deductedBox(m) = 18 + 2m, so month 12 gives 41 and
    // 42, and box 45 follows directly after them.
    EXPECT_TRUE(values.contains(QStringLiteral("19=101,00\r\n20=91,50\r\n21=102,00\r\n")));
    EXPECT_TRUE(values.contains(QStringLiteral("41=112,00\r\n42=102,50\r\n45=")));
    auto copy = makePit16AForm();
    copy->boxes().setValues(values);
    // A round trip through a fresh form gives back the very same text.
    EXPECT_EQ(copy->boxes().values(), values);
}

TEST(Pit16AModel, MonthNamesAndTheirBoxes)
{
    EXPECT_EQ(Pit16A::monthName(1), QString::fromUtf8("Styczeń"));
    EXPECT_EQ(Pit16A::monthName(3), QStringLiteral("Marzec"));
    EXPECT_EQ(Pit16A::monthName(10), QString::fromUtf8("Październik"));
    EXPECT_EQ(Pit16A::monthName(12), QString::fromUtf8("Grudzień"));
    // Month numbers outside 1 ... 12 give an empty name.
    EXPECT_EQ(Pit16A::monthName(0), QString());
    EXPECT_EQ(Pit16A::monthName(13), QString());
    // March gives 18 + 2 · 3 = 24.
    EXPECT_EQ(Pit16A::deductedBox(3), 24);
    // The window's month rows carry these names and boxes.
    const FormLayout l = Pit16A().layout();
    const SectionDef* table = nullptr;
    // The loop keeps overwriting table, so the last section on the first page whose title starts
    // with "C." is the one checked.
    for (const SectionDef& s : l.pages.at(0).sections)
        if (s.title.startsWith(QStringLiteral("C.")))
            table = &s;
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 12u);
    for (int m = 1; m <= 12; ++m) {
        // Rows are zero-based, so month m sits at index m - 1.
        const RowDef& r = table->rows.at(static_cast<std::size_t>(m - 1));
        EXPECT_EQ(r.caption, Pit16A::monthName(m));
        ASSERT_EQ(r.boxes.size(), 2u);
        EXPECT_EQ(r.boxes[0].number, 17 + 2 * m);
        EXPECT_EQ(r.boxes[1].number, 18 + 2 * m);
    }
}

TEST(Pit16AModel, IdentifyingTextsAreTheNames)
{
    auto form = makePit16AForm();
    form->boxes().setStringValue(6, QStringLiteral("Nowak"));
    form->boxes().setStringValue(7, QStringLiteral("Anna"));
    // Index 0 reads the surname in box 6, index 1 the first name in box 7, and index 2 reads
    // nothing.
    EXPECT_EQ(form->description(0), QStringLiteral("Nowak"));
    EXPECT_EQ(form->description(1), QStringLiteral("Anna"));
    EXPECT_EQ(form->description(2), QString());
    EXPECT_EQ(form->formClass().pageCount, 1);
}

TEST(Pit16AModel, Checks)
{
    struct Case {
        const char* name;
        QString values;
        std::vector<int> boxes; // the boxes found wrong
    };
    // Boxes 1, 4, 5, 6 and 7 are filled; the NIP ending in 19 differs only in its last digit and
    // is the one expected to fail.
    const QString complete = QStringLiteral("1=123-456-32-18\r\n4=2000\r\n5=US\r\n6=Nowak\r\n7=Anna\r\n");
    // March is flagged for going over by 0,01, and box 30 is flagged when box 29 holds no payment.
    const std::vector<Case> cases = {
        {"Complete", complete + QStringLiteral("19=100,00\r\n20=100,00\r\n"), {}},
        {"NothingFilled", QString(), {1, 4, 5, 6, 7}},
        {"WrongNip", QStringLiteral("1=123-456-32-19\r\n4=2000\r\n5=US\r\n6=Nowak\r\n7=Anna\r\n"), {1}},
        {"DeductedAbovePaidInMarchAndDecember",
         complete + QStringLiteral("23=10,00\r\n24=10,01\r\n41=5,00\r\n42=6,00\r\n"), {24, 42}},
        {"DeductedWithoutPayment", complete + QStringLiteral("30=1,00\r\n"), {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = makePit16AForm();
        form->boxes().setValues(c.values);
        std::vector<int> found;
        // Consecutive findings for the same box count once, so the expected list names each box
        // once, in the order the checks report them.
        for (const CheckFinding& f : runChecks(form->boxes(), form->declaration().checks()))
            if (found.empty() || found.back() != f.box)
                found.push_back(f.box);
        EXPECT_EQ(found, c.boxes);
    }
}

} // namespace
