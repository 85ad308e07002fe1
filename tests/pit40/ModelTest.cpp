// PIT-40 on the model: a new computation, its choices, the identifying texts and its
// checks.

#include "Pit40TestSupport.h"

#include "tests/support/HostDefaults.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

TEST(Pit40Model, NewComputationHasTheYearChoicesTodayAndBothAddresses)
{
    QTemporaryDir dir;
    // The defaults file uses CRLF lines under [default]; makePit40Form reads it from the temporary
    // directory given here.
    const QString ini = QString::fromUtf8(
        "[default]\r\ndefault_kraj_text=Polska\r\ndefault_wojewodztwo_text=mazowieckie\r\n"
        "default_powiat_text=warszawski\r\ndefault_gmina_text=Warszawa\r\ndefault_miasto_text=Warszawa\r\n"
        "default_kod_text=00-950\r\ndefault_poczta_text=Warszawa 1\r\n");
    ASSERT_TRUE(quarn::test::writeHostDefaults(dir.path(), ini));
    auto form = makePit40Form(dir.path());
    // Choices, an amount and a name are set before prepareNew, so the test shows that a new
    // computation resets them.
    form->boxes().setValues(QStringLiteral("206=X\r\n636=X\r\n36=100,00\r\n7=Stara firma\r\n"));
    // The date is read both before and after prepareNew, so a run that crosses midnight still
    // matches box 89.
    const QString before = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    form->prepareNew();
    const QString after = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const BoxModel& b = form->boxes();

    EXPECT_EQ(b.stringValue(4), QStringLiteral("2000"));
    EXPECT_TRUE(b.stringValue(89) == before || b.stringValue(89) == after) << qPrintable(b.stringValue(89));
    // Boxes 6, 34, 35 and 286 are the choices a new computation starts with; the other members of
    // their groups start unset.
    for (int n : {6, 34, 35, 286})
        EXPECT_TRUE(b.boolValue(n)) << "box " << n;
    for (int n : {206, 234, 334, 235, 335, 435, 535, 635, 86})
        EXPECT_FALSE(b.boolValue(n)) << "box " << n;
    // Each default into the payer's box and the taxpayer's, fourteen boxes further.
    const struct {
        int box;
        const char* text;
    } address[] = {{10, "Polska"},   {11, "mazowieckie"}, {12, "warszawski"}, {13, "Warszawa"},
                   {17, "Warszawa"}, {18, "00-950"},      {19, "Warszawa 1"}};
    for (const auto& a : address) {
        EXPECT_EQ(b.stringValue(a.box), QString::fromUtf8(a.text)) << "box " << a.box;
        EXPECT_EQ(b.stringValue(a.box + 14), QString::fromUtf8(a.text)) << "box " << a.box + 14;
    }
    // The rest as an emptied form has them: masked boxes show their blank masks.
    auto emptied = makePit40Form();
    emptied->boxes().clear();
    for (int n : {1, 5, 7, 8, 9, 14, 15, 16, 20, 21, 22, 23, 28, 29, 30, 85, 90})
        EXPECT_EQ(b.stringValue(n), emptied->boxes().stringValue(n)) << "box " << n;
    EXPECT_EQ(b.stringValue(5), QString());
    // Box 85 keeps its date mask instead of being set empty.
    EXPECT_EQ(b.stringValue(85), QStringLiteral("__.__.____"));
    EXPECT_EQ(b.value(36), 0);
}

TEST(Pit40Model, WithoutDefaultsFileTheAddressesStayEmpty)
{
    QTemporaryDir empty;
    // A directory without a defaults file gives no address texts. The postal-code boxes 18 and 32
    // show only their mask, and the year box 4 is still filled.
    auto form = makePit40Form(empty.path());
    form->prepareNew();
    for (int n : {10, 11, 12, 13, 17, 19, 24, 25, 26, 27, 31, 33})
        EXPECT_EQ(form->boxes().stringValue(n), QString()) << "box " << n;
    for (int n : {18, 32})
        EXPECT_EQ(form->boxes().stringValue(n), QStringLiteral("__-___")) << "box " << n;
    EXPECT_EQ(form->boxes().stringValue(4), QStringLiteral("2000"));
}

TEST(Pit40Model, EachChoiceIsOneGroup)
{
    // The six kinds of costs stand one under another and still make one choice.
    const std::vector<std::vector<int>> groups = {
        {6, 206}, {34, 234, 334}, {35, 235, 335, 435, 535, 635}, {86, 286}};
    auto form = makePit40Form();
    form->prepareNew();
    BoxModel& b = form->boxes();
    // Setting a member true clears the rest of its group. For example, choosing 335 leaves 35,
    // 235, 435, 535 and 635 false.
    for (const auto& group : groups) {
        for (int chosen : group) {
            b.setBoolValue(chosen, true);
            for (int n : group)
                EXPECT_EQ(b.boolValue(n), n == chosen) << "chose " << chosen << ", box " << n;
        }
    }
    // The other groups keep their choices: the last of each.
    for (int n : {206, 334, 635, 286})
        EXPECT_TRUE(b.boolValue(n)) << "box " << n;
}

TEST(Pit40Model, ValuesTextReadsBackAsWritten)
{
    auto form = makePit40Form();
    form->prepareNew();
    form->boxes().setValues(QString::fromUtf8(
        "1=526-000-12-46\r\n7=Zakład Produkcyjny \"Odra\" Sp. z o.o.\r\n9=123456785\r\n20=123-456-32-18\r\n"
        "21=Kowalski\r\n22=Jan\r\n435=X\r\n36=42 000,00\r\n39=3 900,00\r\n85=15.03.2001\r\n"));
    // recalc runs before values() is written, so the computed boxes such as 38 are carried in the
    // text.
    form->recalc();
    const QString values = form->boxes().values();
    auto copy = makePit40Form();
    // The copy reads the text back and must write it out exactly the same, including the choice
    // 435 and the masked REGON.
    copy->boxes().setValues(values);
    EXPECT_EQ(copy->boxes().values(), values);
    EXPECT_TRUE(copy->boxes().boolValue(435));
    EXPECT_FALSE(copy->boxes().boolValue(35));
    // Nine digits of a REGON in its box of fifteen, the rest blank as the mask shows it.
    EXPECT_EQ(copy->boxes().stringValue(9), QStringLiteral("123456785______"));
    // Box 38 was never set in the text; it arrives with 42000 from the recalculation of the
    // original form.
    EXPECT_EQ(copy->boxes().value(38), 42000);
}

TEST(Pit40Model, IdentifyingTextsAreTheTaxpayersNames)
{
    auto form = makePit40Form();
    form->boxes().setStringValue(7, QStringLiteral("Firma"));
    form->boxes().setStringValue(21, QStringLiteral("Nowak"));
    form->boxes().setStringValue(22, QStringLiteral("Anna"));
    // description(0) and description(1) give the surname from box 21 and the first name from box
    // 22. Box 7, though filled, supplies neither, and index 2 is empty.
    EXPECT_EQ(form->description(0), QStringLiteral("Nowak"));
    EXPECT_EQ(form->description(1), QStringLiteral("Anna"));
    EXPECT_EQ(form->description(2), QString());
    EXPECT_EQ(form->formClass().pageCount, 3);
    EXPECT_EQ(QString::fromUtf8(form->formClass().helpFile), QStringLiteral("pit-40.html"));
}

TEST(Pit40Model, Checks)
{
    struct Case {
        const char* name;
        QString values;
        std::vector<int> boxes; // the boxes found wrong, in table order
    };
    // The complete case is the minimum that passes. Each later case adds to a copy of it or
    // changes one value in a copy, so complete itself is never altered.
    const QString complete = QStringLiteral(
        "1=123-456-32-18\r\n4=2000\r\n5=US\r\n7=Firma\r\n20=526-000-12-46\r\n21=Nowak\r\n22=Anna\r\n");
    const std::vector<Case> cases = {
        {"Complete", complete + QStringLiteral("9=123456785\r\n42=100,00\r\n44=100,00\r\n"), {}},
        {"NothingFilled", QString(), {1, 4, 5, 7, 20, 21, 22}},
        {"WrongNipOfThePayer", QString(complete).replace(QStringLiteral("32-18"), QStringLiteral("32-19")), {1}},
        {"WrongNipOfTheTaxpayer", QString(complete).replace(QStringLiteral("12-46"), QStringLiteral("12-47")), {20}},
        {"WrongRegon", complete + QStringLiteral("9=123456786\r\n"), {9}},
        {"FourteenDigitRegon", complete + QStringLiteral("9=12345678512347\r\n"), {}},
        // Wages may stand in the art. 22 sub-row alone: the wages row is not checked.
        {"WagesAdvanceWithRevenueInTheSubRow", complete + QStringLiteral("40=1 000,00\r\n39=100,00\r\n"), {}},
        {"AdvancesAboveRevenue",
         complete + QStringLiteral("45=100,00\r\n47=100,01\r\n54=10,00\r\n57=11,00\r\n65=1,00\r\n"), {47, 57, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = makePit40Form();
        form->boxes().setValues(c.values);
        std::vector<int> found;
        // Consecutive findings for the same box are merged into one entry, so a box wrong in
        // several ways appears once, in the order the checks report it.
        for (const CheckFinding& f : runChecks(form->boxes(), form->declaration().checks()))
            if (found.empty() || found.back() != f.box)
                found.push_back(f.box);
        EXPECT_EQ(found, c.boxes);
    }
}

} // namespace
