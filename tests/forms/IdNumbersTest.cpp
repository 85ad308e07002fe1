// The check digits of NIP, PESEL and REGON, and the checks a declaration lists, on a
// small layout of their own.

#include "forms/model/FormChecks.h"
#include "forms/model/IdNumbers.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace quarn::forms;

// One expectation per identifier: the text as typed and the only problem the checker may report
// for it.
struct IdCase {
    const char* text;
    IdProblem problem;
};

TEST(IdNumbers, Nip)
{
    // Dashes are accepted because "123-456-32-18" passes while the length limits hold on digits,
    // and text that is empty or only mask blanks reports nothing, leaving a missing NIP to a
    // Required check. "1234563219" differs from the accepted "1234563218" only in its last digit.
    const IdCase cases[] = {
        {"1234563218", IdProblem::None},    {"123-456-32-18", IdProblem::None}, {"779-240-18-81", IdProblem::None},
        {"1234563219", IdProblem::CheckDigit}, {"7792401880", IdProblem::CheckDigit},
        // the weighted sum leaves 10: no digit can follow
        {"1000000160", IdProblem::CheckDigit}, {"1000000169", IdProblem::CheckDigit},
        {"123456321", IdProblem::Length},   {"12345632188", IdProblem::Length}, {"12345632I8", IdProblem::NotDigits},
        {"", IdProblem::None},              {"___-___-__-__", IdProblem::None},
    };
    // The text is streamed after each expectation so a failing row names its case.
    for (const IdCase& c : cases)
        EXPECT_EQ(checkNip(QString::fromLatin1(c.text)), c.problem) << c.text;
}

// checkPesel also writes the birth date it decodes from the number to its out-parameter.
TEST(IdNumbers, PeselWithTheDateItEncodes)
{
    struct Case {
        const char* text;
        IdProblem problem;
        QDate birth;
    };
    // Each case keeps the expected date, left invalid when the number is rejected or empty.
    const Case cases[] = {
        {"44051401359", IdProblem::None, {1944, 5, 14}},
        {"99813100003", IdProblem::None, {1899, 1, 31}},  // month + 80: the 1800s
        {"00222900009", IdProblem::None, {2000, 2, 29}},  // month + 20, a leap day
        {"02212900002", IdProblem::None, {2002, 1, 29}},
        {"29610100007", IdProblem::None, {2229, 1, 1}},   // month + 60: the 2200s
        {"01222900006", IdProblem::BirthDate, {}},       // 29 February 2001 does not exist
        {"00130100003", IdProblem::BirthDate, {}},       // month 13
        {"44051401358", IdProblem::CheckDigit, {}},
        {"4405140135", IdProblem::Length, {}},
        {"", IdProblem::None, {}},
    };
    for (const Case& c : cases) {
        QDate birth;
        EXPECT_EQ(checkPesel(QString::fromLatin1(c.text), &birth), c.problem) << c.text;
        // The date is compared only for accepted numbers that name one, so rejected cases and the
        // empty case put no demand on the out-parameter.
        if (c.problem == IdProblem::None && c.birth.isValid()) {
            EXPECT_EQ(birth, c.birth) << c.text;
        }
    }
}

TEST(IdNumbers, RegonOfNineAndFourteenDigits)
{
    // A 14-digit REGON has its own check digit ("...235" passes, "...234" fails), and ten digits
    // fit neither form.
    const IdCase cases[] = {
        {"123456785", IdProblem::None},      {"733333330", IdProblem::None}, // remainder 10 stands for 0
        {"123456784", IdProblem::CheckDigit}, {"12345678901235", IdProblem::None},
        {"12345678901234", IdProblem::CheckDigit}, {"1234567890", IdProblem::Length}, {"", IdProblem::None},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(checkRegon(QString::fromLatin1(c.text)), c.problem) << c.text;
}

// Builds one small layout per test and runs a fixed table of checks against it, so each test sees
// only the values it sets.
class Checks : public ::testing::Test {
protected:
    Checks()
    {
        // Page "1" and section "A" only give the boxes a home; the rows place boxes 1, 7, 5, 6,
        // 206, 2, 11, 14, 36, 44, 48, 1001, 24 and 25 that the table refers to.
        LayoutBuilder b(QStringLiteral("X"));
        b.page(QStringLiteral("1")).section(QStringLiteral("A"));
        b.row().masked(1, QStringLiteral("999-999-99-99;1;_")).text(7).masked(5, QStringLiteral("\\2\\0##;1;_"));
        // Boxes 6 and 206 are two radio buttons, so choosing 206 is what makes box 2 required.
        b.row().radio(6, QStringLiteral("sam")).radio(206, QStringLiteral("razem")).masked(2, QStringLiteral("999-999-99-99;1;_"));
        b.row().text(11).masked(14, QStringLiteral("##.##.####;1;_"));
        b.row().numeric(36).numeric(44).numeric(48).text(1001);
        b.row().text(24).text(25);
        boxes_ = std::make_unique<BoxModel>(b.build());
    }

    // Each entry gives a kind, the box it reports on, a second box it depends on (0 for none) and
    // the name shown in the message; the expected findings below come out in this table's order.
    std::vector<CheckDef> table_ = {
        {CheckKind::Required, 1, 0, "NIP podatnika"},    {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Required, 5, 0, "Rok"},              {CheckKind::Required, 7, 0, "Urząd skarbowy"},
        {CheckKind::RequiredWith, 2, 206, "NIP małżonka"}, {CheckKind::Pesel, 11, 14, "PESEL"},
        {CheckKind::CountedNeeds, 36, 1001, "PIT-D"},    {CheckKind::NotAbove, 48, 44, "Zaliczka"},
        {CheckKind::RequiredWithText, 25, 24, "Imię małżonka"},
    };

    // Turns the findings of one run into their message lines, for whole-list comparison.
    QStringList lines() const
    {
        QStringList out;
        for (const CheckFinding& f : runChecks(*boxes_, table_))
            out.append(f.line());
        return out;
    }

    std::unique_ptr<BoxModel> boxes_;
};

// On an empty form only the plain Required entries fire: empty NIP and PESEL boxes raise nothing,
// and the conditional checks wait for 206, 24 or 36 to be filled.
TEST_F(Checks, AnEmptyFormLacksWhatItCannotDoWithout)
{
    EXPECT_EQ(lines(), (QStringList{QString::fromUtf8("poz. 1: NIP podatnika - pole wymagane nie jest wypełnione"),
                                    QString::fromUtf8("poz. 5: Rok - pole wymagane nie jest wypełnione"),
                                    QString::fromUtf8("poz. 7: Urząd skarbowy - pole wymagane nie jest wypełnione")}));
}

TEST_F(Checks, ACompleteFormPassesAndEachFaultIsNamed)
{
    BoxModel& b = *boxes_;
    // Every condition is met: box 6 is chosen, 1001 is filled for the count in 36, 48 is not above
    // 44, and the PESEL matches date 14.05.1944.
    b.setValues(QStringLiteral("1=123-456-32-18\r\n5=2000\r\n7=Urząd Skarbowy Warszawa-Mokotów\r\n6=X\r\n"
                               "11=44051401359\r\n14=14.05.1944\r\n36=1\r\n1001=44=5\r\n44=1000\r\n48=180\r\n"
                               "24=   \r\n")); // a surname of blanks names nobody
    EXPECT_EQ(lines(), QStringList());
    // Kept to prove further down that the edits did change the values.
    const QString before = b.values();

    // Each edit breaks exactly one table entry, giving the six lines expected below. This one
    // swaps in a wrong check digit while box 1 stays filled.
    b.setStringValue(1, QStringLiteral("1234563219"));
    b.setBoolValue(206, true);
    b.setStringValue(14, QStringLiteral("15.05.1944"));
    b.setStringValue(1001, QString());
    // 1000.01 is just over box 44's 1000, so NotAbove fires at the smallest margin.
    b.setValue(48, 1000.01);
    // A real surname in 24 now makes the empty first name in 25 a finding.
    b.setStringValue(24, QStringLiteral("Kowalska"));
    const QString after = b.values();
    EXPECT_EQ(lines(),
              (QStringList{QString::fromUtf8("poz. 1: NIP podatnika ma błędną cyfrę kontrolną"),
                           QString::fromUtf8("poz. 2: NIP małżonka - pole wymagane przy zaznaczonej poz. 206"),
                           QString::fromUtf8("poz. 11: PESEL nie zgadza się z datą urodzenia w poz. 14"),
                           QString::fromUtf8("poz. 36: PIT-D - załącznik policzony, ale nie wypełniony"),
                           QString::fromUtf8("poz. 48: Zaliczka (poz. 48 wyższa niż poz. 44)"),
                           QString::fromUtf8("poz. 25: Imię małżonka - pole wymagane przy wypełnionej poz. 24")}));
    // Running the checks must not write any box.
    EXPECT_EQ(b.values(), after); // checking changes nothing
    EXPECT_NE(before, after);
    // numberProblem gives the bare message of box 1's finding, without the "poz." prefix.
    EXPECT_EQ(numberProblem(b, table_, 1), QString::fromUtf8("NIP podatnika ma błędną cyfrę kontrolną"));
    // Box 7 is filled and has no number check, so nothing is reported.
    EXPECT_EQ(numberProblem(b, table_, 7), QString());
}

} // namespace
