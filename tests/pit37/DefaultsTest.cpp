// A new PIT-37: its defaults, the address from the host's "defaults.ini", and the
// Values text of an untouched new return.

#include "Pit37TestSupport.h"

#include "interfaces/IQuarnDruk.h"
#include "tests/support/HostDefaults.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

QString line(const QString& values, int n)
{
    return valuesLine(values, n);
}

// Today's date as the form writes it, read around the call so midnight cannot break it.
template <class F>
QStringList todayAround(F&& f)
{
    // Reads the date before and after calling f, so a call that crosses midnight still matches one
    // of the two days; the dd.MM.yyyy format gives for example 30.04.2001, the form in which box
    // 125 holds a date.
    const QString before = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    f();
    return {before, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))};
}

TEST(Pit37Defaults, UntouchedNewReturn)
{
    // An empty temporary directory is given as the host folder, so no defaults.ini can be found
    // and the address boxes keep their blank state.
    QTemporaryDir noDefaults;
    auto form = makePit37Form(noDefaults.path());
    // prepareNew runs inside todayAround because it fills box 125 with the current date.
    QStringList today = todayAround([&] { form->prepareNew(); });
    const QString values = form->boxes().values();

    // Box 5, the year, is preset to 2000.
    EXPECT_EQ(line(values, 5), QStringLiteral("2000"));
    // In the Values text a chosen radio reads X and an unchosen one a single space: of the group
    // 6/206/306 only box 6 (Indywidualnie) is set.
    EXPECT_EQ(line(values, 6), QStringLiteral("X"));
    EXPECT_EQ(line(values, 206), QStringLiteral(" "));
    EXPECT_EQ(line(values, 306), QStringLiteral(" "));
    EXPECT_TRUE(today.contains(line(values, 125))) << qPrintable(line(values, 125));
    // Filing (8) is chosen rather than correction (208); boxes 39 and 40 are the preset options of
    // their own groups.
    EXPECT_EQ(line(values, 8), QStringLiteral("X"));
    EXPECT_EQ(line(values, 208), QStringLiteral(" "));
    EXPECT_EQ(line(values, 39), QStringLiteral("X"));
    EXPECT_EQ(line(values, 40), QStringLiteral("X"));
    // Without "defaults.ini" the address stays empty (masks show their blanks).
    EXPECT_EQ(line(values, 15), QString());
    // Box 22 has the mask ##-###, so its empty state in Values is spaces around the fixed dash,
    // whereas stringValue reports it as __-___.
    EXPECT_EQ(line(values, 22), QStringLiteral("  -   "));
    // Amounts such as box 44 are written with a comma and two decimals, counters such as box 36
    // with none.
    EXPECT_EQ(line(values, 44), QStringLiteral("0,00"));
    EXPECT_EQ(line(values, 36), QStringLiteral("0"));
    EXPECT_EQ(line(values, 1000), QString());
    // Values starts with box 5 and then box 1, in the order the boxes are created; the empty NIP
    // mask of box 1 appears as spaces around its dashes.
    EXPECT_TRUE(values.startsWith(QStringLiteral("5=2000\r\n1=   -   -  -  \r\n")));
}

TEST(Pit37Defaults, AddressFromTheHostsDefaults)
{
    QTemporaryDir dir;
    // Written by the host in code page 1250, keys in its own letter case.
    const QString ini = QString::fromUtf8(
        "[default]\r\nDefault_Kraj_Text=Polska\r\nDefault_Wojewodztwo_Text=małopolskie\r\n"
        "Default_Powiat_Text=krakowski\r\nDefault_Gmina_Text=Zielonki\r\nDefault_Miasto_Text=Bibice\r\n"
        "Default_Kod_Text=32-087\r\nDefault_Poczta_Text=Zielonki\r\n");
    // The host writes defaults.ini into the folder that is then passed to makePit37Form.
    ASSERT_TRUE(quarn::test::writeHostDefaults(dir.path(), ini));

    auto form = makePit37Form(dir.path());
    // Box 15 gets a stale value first, so the check below shows that prepareNew overwrites it from
    // the defaults.
    form->boxes().setStringValue(15, QStringLiteral("stare"));
    form->prepareNew();
    BoxModel& b = form->boxes();
    // Wojewodztwo goes to box 15, Powiat to 16, Gmina to 17, Miasto to 21, Kod to 22 and Poczta to
    // 23.
    EXPECT_EQ(b.stringValue(15), QString::fromUtf8("małopolskie"));
    EXPECT_EQ(b.stringValue(16), QStringLiteral("krakowski"));
    EXPECT_EQ(b.stringValue(17), QStringLiteral("Zielonki"));
    EXPECT_EQ(b.stringValue(21), QStringLiteral("Bibice"));
    EXPECT_EQ(b.stringValue(22), QStringLiteral("32-087"));
    EXPECT_EQ(b.stringValue(23), QStringLiteral("Zielonki"));
    // The country is no box of PIT-37; the spouse's address is not preset.
    for (int n : {18, 19, 20, 27, 28, 29, 33, 35, 124})
        EXPECT_EQ(b.stringValue(n), QString()) << n;
}

TEST(Pit37Defaults, MissingKeysLeaveTheirBoxesEmpty)
{
    QTemporaryDir dir;
    // The key default_gmina_text is written in lower case and must still be found; Powiat appears
    // only under [mainform], which is not the section that is read.
    ASSERT_TRUE(quarn::test::writeHostDefaults(
        dir.path(), QStringLiteral("[default]\r\ndefault_gmina_text=Wieliczka\r\n[mainform]\r\n"
                                   "default_powiat_text=inna sekcja\r\n")));
    auto form = makePit37Form(dir.path());
    // Box 16 holds a value before setDefaultValues, and the test expects it to be empty afterwards
    // because its key is missing.
    form->boxes().setStringValue(16, QStringLiteral("poprzedni"));
    form->setDefaultValues();
    EXPECT_EQ(form->boxes().stringValue(17), QStringLiteral("Wieliczka"));
    EXPECT_EQ(form->boxes().stringValue(16), QString());
    // With no Kod key the post-code box is back to its bare mask.
    EXPECT_EQ(form->boxes().stringValue(22), QStringLiteral("__-___"));
}

// The same through the form object of the installed server library.
TEST(Pit37Defaults, FormObjectOfTheServer)
{
    // Loads the installed server library into the tests' registry, so that createInstance below
    // can make the PIT-37 class from it.
    ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    ComPtr<IQuarnDruk> pit37;
    ASSERT_EQ(quarn::com::createInstance(CLSID_Pit37_2000, pit37), S_OK);
    ASSERT_TRUE(pit37);
    QString values;
    // Both calls run inside todayAround, because SetDefaultValues writes the current date into box
    // 125.
    const QStringList today = todayAround([&] {
        EXPECT_EQ(pit37->SetDefaultValues(), S_OK);
        EXPECT_EQ(pit37->get_Values(&values), S_OK);
    });
    EXPECT_EQ(line(values, 5), QStringLiteral("2000"));
    EXPECT_EQ(line(values, 6), QStringLiteral("X"));
    EXPECT_EQ(line(values, 206), QStringLiteral(" "));
    EXPECT_EQ(line(values, 306), QStringLiteral(" "));
    EXPECT_TRUE(today.contains(line(values, 125)));

    QString text;
    // Box 12, the surname, becomes Description1; Description3 is the date from box 125.
    EXPECT_EQ(pit37->put_StringValue(12, QStringLiteral("Nowak")), S_OK);
    EXPECT_EQ(pit37->get_Description1(&text), S_OK);
    EXPECT_EQ(text, QStringLiteral("Nowak"));
    EXPECT_EQ(pit37->get_Description3(&text), S_OK);
    EXPECT_TRUE(today.contains(text));
    int pages = 0;
    EXPECT_EQ(pit37->get_PageCount(&pages), S_OK);
    EXPECT_EQ(pages, 3);
}

} // namespace
