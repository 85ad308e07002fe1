// A new PIT-36 and the facts of its layout a listing does not show at a glance: the
// defaults with the host's address, the spouse's boxes, the roles the rules rely on,
// the description beside the earlier losses, and the form object of the server.

#include "Pit36TestSupport.h"

#include "tests/support/HostDefaults.h"
#include "platform/com/ComCreate.h"

#include <QDate>
#include <QSet>
#include <QTemporaryDir>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

// Builds the set of every integer from `from` to `to`, both ends included, so range(24, 35) holds
// twelve numbers; it is empty when `from` is greater than `to`.
QSet<int> range(int from, int to)
{
    QSet<int> s;
    for (int n = from; n <= to; ++n)
        s.insert(n);
    return s;
}

// Collects the number of every box of the layout that the predicate accepts; being a set, the
// result ignores the order of the layout and any repeated number.
QSet<int> numbersWhere(const FormLayout& layout, const std::function<bool(const BoxDef&)>& pred)
{
    QSet<int> s;
    layout.forEachBox([&](const BoxDef& b) {
        if (pred(b))
            s.insert(b.number);
    });
    return s;
}

// The ini is written into a temporary folder that then serves as the host program folder, so the
// address boxes 15 to 23 can only come from these defaults.
TEST(Pit36Defaults, NewReturnWithTheHostsAddress)
{
    QTemporaryDir dir;
    const QString ini = QString::fromUtf8(
        "[default]\r\nDefault_Wojewodztwo_Text=małopolskie\r\nDefault_Powiat_Text=krakowski\r\n"
        "Default_Gmina_Text=Zielonki\r\nDefault_Miasto_Text=Bibice\r\nDefault_Kod_Text=32-087\r\n"
        "Default_Poczta_Text=Zielonki\r\n");
    ASSERT_TRUE(quarn::test::writeHostDefaults(dir.path(), ini));
    auto form = makePit36Form(dir.path());
    // The date is read before and after prepareNew, so the check of box 203 still holds if
    // midnight passes between the two readings.
    const QString before = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    form->prepareNew();
    const QString after = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString values = form->boxes().values();

    // Checked choice boxes hold "X" and unchecked ones a single space; the description and
    // internal boxes listed here hold an empty value, and amounts come out formatted ("0,00").
    const std::pair<int, const char*> expected[] = {
        {5, "2000"}, {6, "X"}, {306, " "}, {406, " "}, {8, "X"}, {208, " "}, {42, "X"}, {242, " "}, {43, "X"},
        {443, " "}, {15, "małopolskie"}, {16, "krakowski"}, {17, "Zielonki"}, {21, "Bibice"}, {22, "32-087"},
        {23, "Zielonki"}, {27, ""}, {36, "0"}, {50, "0,00"}, {1140, ""}, {1202, ""}, {1007, ""}, {2007, ""}};
    for (const auto& [n, text] : expected)
        EXPECT_EQ(lineOf(values, n), QString::fromUtf8(text)) << n;
    EXPECT_TRUE(lineOf(values, 203) == before || lineOf(values, 203) == after) << qPrintable(lineOf(values, 203));
    // This checks the order of the Values text as well: box 5 comes first, then box 1 with its
    // blank pattern.
    EXPECT_TRUE(values.startsWith(QStringLiteral("5=2000\r\n1=   -   -  -  \r\n")));
}

TEST(Pit36Layout, SpouseBoxesAreTheSpousesInputBoxes)
{
    // The layout comes from a declaration built with no program folder, since only the box
    // definitions are read.
    const FormLayout layout = TfrmPit36().layout();
    // The expected set is spelled out in full and compared with the boxes whose userData is "M",
    // so an extra box or a missing one both fail.
    QSet<int> spouse = range(24, 35);
    spouse += {92, 93, 96, 97, 99, 100, 101, 104, 105, 106, 109, 110, 111, 114, 115, 116, 119, 120, 121, 124, 125, 126, 129};
    spouse += {135, 137, 139, 141, 143, 147, 149, 151, 153, 158, 160, 162, 164, 166, 168, 170, 172, 174, 176, 178};
    spouse += {181, 186, 189, 191, 197};
    EXPECT_EQ(numbersWhere(layout, [](const BoxDef& b) { return b.userData == QLatin1String("M"); }), spouse);
}

TEST(Pit36Layout, RolesTheRulesRelyOn)
{
    const FormLayout layout = TfrmPit36().layout();
    QSet<int> computed = {52, 53, 56, 60, 61, 65, 66, 70, 71, 75, 76, 80, 81, 85, 86, 88, 89, 90, 91};
    // The loop runs over a copy because inserting into a set while iterating it is not allowed;
    // each number gains its twin 42 further on, so 52 adds 94 and 91 adds 133.
    for (int n : QSet<int>(computed))
        computed.insert(n + 42);
    computed += {144, 145, 155, 156, 179, 182, 183, 187, 193, 194, 195, 198, 199, 200, 201};
    EXPECT_EQ(numbersWhere(layout, [](const BoxDef& b) { return b.role == BoxRole::Computed; }), computed);
    EXPECT_EQ(numbersWhere(layout, [](const BoxDef& b) { return b.role == BoxRole::Corrected; }),
              (QSet<int>{142, 143, 146, 147, 150, 151, 188, 189, 190, 191}));
    EXPECT_EQ(numbersWhere(layout, [](const BoxDef& b) { return b.role == BoxRole::Internal; }),
              range(1000, 1007) + range(2000, 2007));
    // No amount of the return can be negative: every numeric box refuses a sign.
    EXPECT_TRUE(numbersWhere(layout, [](const BoxDef& b) { return b.negative; }).isEmpty());
    // Box 1140 is the only box that labels another, and the loop below checks that the box it
    // labels is 140.
    EXPECT_EQ(numbersWhere(layout, [](const BoxDef& b) { return b.labelOf != 0; }), QSet<int>{1140});
    layout.forEachBox([](const BoxDef& b) {
        if (b.number == 1140) {
            EXPECT_EQ(b.labelOf, 140);
        }
    });
}

// The same through the form object of the installed server library.
TEST(Pit36Server, FormObjectServesTheReturn)
{
    // The library is registered from the build's bin folder before its class can be created by
    // CLSID.
    ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    ComPtr<IQuarnDruk> pit36;
    ASSERT_EQ(quarn::com::createInstance(CLSID_Pit36_2000, pit36), S_OK);
    ASSERT_TRUE(pit36);
    EXPECT_EQ(pit36->SetDefaultValues(), S_OK);
    QString text;
    EXPECT_EQ(pit36->put_StringValue(12, QStringLiteral("Nowak")), S_OK);
    EXPECT_EQ(pit36->put_StringValue(13, QStringLiteral("Jan")), S_OK);
    // Description1 and Description2 echo boxes 12 and 13 as they were just put.
    EXPECT_EQ(pit36->get_Description1(&text), S_OK);
    EXPECT_EQ(text, QStringLiteral("Nowak"));
    EXPECT_EQ(pit36->get_Description2(&text), S_OK);
    EXPECT_EQ(text, QStringLiteral("Jan"));
    EXPECT_EQ(pit36->get_ShortName(&text), S_OK);
    EXPECT_EQ(text, QStringLiteral("PIT-36"));
    int pages = 0;
    EXPECT_EQ(pit36->get_PageCount(&pages), S_OK);
    EXPECT_EQ(pages, 4);
    // With no costs entered, box 179 equals the 50 000 put into box 58 once Recalc has run.
    EXPECT_EQ(pit36->put_Value(58, 50000), S_OK);
    EXPECT_EQ(pit36->Recalc(), S_OK);
    double tax = 0;
    EXPECT_EQ(pit36->get_Value(183, &tax), S_OK);
    EXPECT_EQ(tax, 0); // no tax calculator handed over
    double income = 0;
    EXPECT_EQ(pit36->get_Value(179, &income), S_OK);
    EXPECT_EQ(income, 50000);
}

} // namespace
