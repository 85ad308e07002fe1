// The employee and owner imports through the importer's interface: PIT-37, PIT-36's
// owner and employee sources, PIT-40 with its payer and PIT-28, each checked box by box
// in the order written, over a generated ledger with employees, owners and yearly sums.

#include "ImporterTest.h"

#include <QFile>

#include <functional>

namespace {

using namespace quarn;
using namespace quarn::movax::test;

// The first employee's identification (residential address) in PIT-36 and PIT-37
// boxes: taxpayer boxes, or the spouse's without the tax office.
Boxes identification(bool spouse)
{
    // Only the taxpayer gets the tax office, box 7; the spouse's list starts with the NIP.
    Boxes b;
    if (!spouse)
        b.append({7, t("Urząd Skarbowy Kraków-Krowodrza")});
    // The spouse's boxes sit 12 past the taxpayer's: the surname moves from 12 to 24 and the post
    // office from 23 to 35. The NIP moves from 1 to 2 instead.
    const int s = spouse ? 12 : 0;
    b.append({spouse ? 2 : 1, t("123-456-78-90")});
    b.append({12 + s, t("Wiśniewska")});
    b.append({13 + s, t("Zofia")});
    b.append({14 + s, t("17.08.1972")});
    b.append({15 + s, t("małopolskie")});
    b.append({16 + s, t("Kraków")});
    b.append({17 + s, t("Kraków")});
    b.append({18 + s, t("Łobzowska")});
    b.append({19 + s, t("12")});
    b.append({20 + s, t("5")});
    b.append({21 + s, t("Kraków")});
    b.append({22 + s, t("31-139")});
    b.append({23 + s, t("Kraków 1")});
    return b;
}

// The first employee's yearly sums: rows 0 to 10 of the fixture (row 7 counts only
// with its contributions; the contributions of row 0 do not count).
Boxes amounts(const QList<int>& boxes, const QList<double>& values)
{
    // Boxes and values are paired by index, so values must have at least as many entries as boxes.
    Boxes b;
    for (qsizetype i = 0; i < boxes.size(); ++i)
        b.append({boxes[i], QVariant(values[i])});
    return b;
}

// Both lists have 16 amounts and differ only at indexes 3 and 4: 3000 and 250 for PIT-37, 7000 and
// 600 for PIT-36.
const QList<double> kPit37Values = {41000, 1300, 4000, 3000, 250, 8000, 1600, 640,
                                    9000,  4500, 810,  10000.5, 0.25, 1900.75, 12400, 3540};
const QList<double> kPit36Values = {41000, 1300, 4000, 7000, 600, 8000, 1600, 640,
                                    9000,  4500, 810,  10000.5, 0.25, 1900.75, 12400, 3540};

// A case gives the declaration class, the form switches, the replies in order, the questions
// expected, and the boxes with their values in the order they are written.
struct ImportCase {
    const char* name;
    CLSID clsid;
    QMap<int, bool> switches;
    QList<Reply> replies;
    QStringList questions; // the window class or list title of each question, in order
    Boxes written;
};

// Each test starts from the employees.json ledger, which holds employees, owners and yearly sums.
class EmployeeImport : public Importer {
protected:
    void SetUp() override
    {
        Importer::SetUp();
        ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("employees.json")));
    }

    // Runs the case; the questions asked.
    QList<dialogs::Request> run(const ImportCase& c, HRESULT expected = S_OK)
    {
        SCOPED_TRACE(c.name);
        form_->written.clear();
        // The switches are replaced whole, so no switch from an earlier case stays on.
        form_->switches = c.switches;
        dialogs::ScriptedAnswers answers;
        for (const Reply& r : c.replies)
            answers.then(r);
        // importInto returns the importer's result, which is compared with S_OK unless the case
        // expects otherwise.
        EXPECT_EQ(importInto(c.clsid), expected);
        EXPECT_EQ(answers.unanswered(), 0);
        QStringList asked;
        for (const dialogs::Request& q : answers.asked())
            asked << (q.type == QLatin1String("AskChoice") ? q.caption : q.type);
        EXPECT_EQ(asked, c.questions);
        // The written box numbers must match in order before any value is compared.
        EXPECT_EQ(boxesWritten(*form_.get()), boxesOf(c.written));
        // Values are compared pairwise only up to the shorter list; a length mismatch has already
        // failed the check above.
        const qsizetype n = std::min(form_->written.size(), c.written.size());
        for (qsizetype i = 0; i < n; ++i)
            EXPECT_EQ(form_->written[i].second, c.written[i].second) << "box " << c.written[i].first;
        return answers.asked();
    }

    // This returns the box numbers of a Boxes list in its own order.
    static QList<int> boxesOf(const Boxes& b)
    {
        QList<int> boxes;
        for (const auto& w : b)
            boxes << w.first;
        return boxes;
    }
};

const QString kFirms = QStringLiteral("TfrmWybierzFirmeKPR");
const QString kPersons = QStringLiteral("TfrmWybierzPracownikaKPR");
const QString kSource = QStringLiteral("Pobierz dane podatnika z:");
const QString kInto = QStringLiteral("Wstaw pobrane dane do:");

// For PIT-37 the joint switch is 206. Without it, the import asks for the company and the employee
// only. With it, a third question sends the data to the taxpayer or the spouse boxes.
TEST_F(EmployeeImport, Pit37IntoTheTaxpayerOrTheSpouse)
{
    const QList<int> taxpayer = {44, 45, 48, 49, 51, 52, 53, 56, 57, 58, 61, 62, 63, 66, 98, 112};
    // Each spouse box is 27 past the matching taxpayer box (44 becomes 71, 66 becomes 93), except
    // the last two, 98 and 112, which become 99 and 113.
    const QList<int> spouse = {71, 72, 75, 76, 78, 79, 80, 83, 84, 85, 88, 89, 90, 93, 99, 113};
    const ImportCase cases[] = {
        {"not joint: no question", CLSID_Pit37_2000, {}, {pick(0), pick(0)}, {kFirms, kPersons},
         identification(false) + amounts(taxpayer, kPit37Values)},
        {"joint, the taxpayer", CLSID_Pit37_2000, {{206, true}}, {pick(0), pick(0), pick(0)},
         {kFirms, kPersons, kInto}, identification(false) + amounts(taxpayer, kPit37Values)},
        {"joint, the spouse", CLSID_Pit37_2000, {{206, true}}, {pick(0), pick(0), pick(1)},
         {kFirms, kPersons, kInto}, identification(true) + amounts(spouse, kPit37Values)},
        // PIT-37's joint switch is 206; PIT-36's 306 means nothing here.
        {"PIT-36's switch ignored", CLSID_Pit37_2000, {{306, true}}, {pick(0), pick(0)}, {kFirms, kPersons},
         identification(false) + amounts(taxpayer, kPit37Values)},
    };
    // This keeps the requests of a case that asked three questions, so the chooser and the third
    // question can be checked once.
    QList<dialogs::Request> asked;
    for (const ImportCase& c : cases)
        if (const QList<dialogs::Request> q = run(c); q.size() == 3)
            asked = q;
    ASSERT_EQ(asked.size(), 3);
    // The chooser lists the employees only, never a record with a negative key.
    EXPECT_EQ(asked[1].caption, QStringLiteral("Wybierz..."));
    // Nowak Ewa has no second name, so her row ends in two spaces.
    EXPECT_EQ(asked[1].items, QStringList({QStringLiteral("Wiśniewska Zofia Anna "), QStringLiteral("Nowak Ewa  ")}));
    EXPECT_EQ(asked[2].items, QStringList({QStringLiteral("podatnika"), QStringLiteral("małżonka")}));
    // The taxpayer-or-spouse question carries "0" in its text field, the same as the PIT-36 source
    // question.
    EXPECT_EQ(asked[2].text, QStringLiteral("0"));
}

// PIT-36 first asks for the source. Row 1 lists owners, who bring personal data only. Row 2 lists
// employees, who bring personal data and yearly sums.
TEST_F(EmployeeImport, Pit36OwnersAndEmployees)
{
    const QList<int> taxpayer = {50, 51, 54, 55, 57, 68, 69, 72, 78, 79, 82, 83, 84, 87, 142, 188};
    // The spouse's amount boxes are 42 past the taxpayer's (50 becomes 92, 87 becomes 129); boxes
    // 142 and 188 become 143 and 189.
    const QList<int> spouse = {92, 93, 96, 97, 99, 110, 111, 114, 120, 121, 124, 125, 126, 129, 143, 189};
    Boxes owner = {{7, t("US Kraków-Krowodrza")}, {1, t("987-654-32-10")}, {12, t("Kowalski")}, {13, t("Jan")},
                   {14, t("01.02.1950")},         {15, t("małopolskie")},  {16, t("krakowski")}, {17, t("Zabierzów")},
                   {18, t("Śląska")},             {19, t("3")},            {20, t("")},          {21, t("Zabierzów")},
                   {22, t("32-080")},             {23, t("Zabierzów")}};
    // The owner's boxes for the spouse follow the same move as the identification: box 7 is
    // dropped, 1 becomes 2, and every other box moves up by 12.
    Boxes ownerAsSpouse;
    for (const auto& [box, value] : owner)
        if (box != 7)
            ownerAsSpouse.append({box == 1 ? 2 : box + 12, value});
    const ImportCase cases[] = {
        {"employee, not joint", CLSID_Pit36_2000, {}, {pick(0), pick(2), pick(0)}, {kFirms, kSource, kPersons},
         identification(false) + amounts(taxpayer, kPit36Values)},
        {"employee, joint, the spouse", CLSID_Pit36_2000, {{306, true}}, {pick(0), pick(2), pick(0), pick(1)},
         {kFirms, kSource, kPersons, kInto}, identification(true) + amounts(spouse, kPit36Values)},
        {"owner: personal data only", CLSID_Pit36_2000, {}, {pick(0), pick(1), pick(0)}, {kFirms, kSource, kPersons},
         owner},
        {"owner, joint, the spouse", CLSID_Pit36_2000, {{306, true}}, {pick(0), pick(1), pick(0), pick(1)},
         {kFirms, kSource, kPersons, kInto}, ownerAsSpouse},
    };
    QList<dialogs::Request> asked;
    // This ends with the requests of the last case, the joint owner import, where asked[2] is the
    // person chooser listing owners.
    for (const ImportCase& c : cases)
        asked = run(c);
    ASSERT_GE(asked.size(), 3);
    // The ledger has a single owner, with no second name, so his row ends in two spaces.
    EXPECT_EQ(asked[2].items, QStringList({QStringLiteral("Kowalski Jan  ")}));
}

TEST_F(EmployeeImport, Pit40WithThePayerFromTheCompanySettings)
{
    // On PIT-40 the employee's boxes start with the tax office at 5 and the NIP at 20. Box 24
    // holds the country, which PIT-36 and PIT-37 do not have.
    const Boxes employee = {{5, t("Urząd Skarbowy Kraków-Krowodrza")},
                            {20, t("123-456-78-90")},
                            {21, t("Wiśniewska")},
                            {22, t("Zofia")},
                            {23, t("17.08.1972")},
                            {24, t("Polska")},
                            {25, t("małopolskie")},
                            {26, t("Kraków")},
                            {27, t("Kraków")},
                            {28, t("Łobzowska")},
                            {29, t("12")},
                            {30, t("5")},
                            {31, t("Kraków")},
                            {32, t("31-139")},
                            {33, t("Kraków 1")}};
    // Boxes 40 and 41 (row 0) come after box 53.
    const Boxes sums = amounts({36, 37, 39, 42, 44, 45, 47, 48, 50, 51, 53, 40, 41, 54, 55, 57, 58, 59, 61, 62, 63,
                                65, 70, 76},
                               {40000, 1200, 4000, 2000, 150, 4000, 350, 5000, 450, 6000, 550, 1000, 100, 8000, 1600,
                                640, 9000, 4500, 810, 10000.5, 0.25, 1900.75, 12400, 3540});
    // The first company's payer is a natural person: box 206 is set to true and box 7 holds the
    // name.
    const Boxes naturalPayer = {{1, t("526-030-05-17")},   {9, t("012345678")},  {206, QVariant(true)},
                                {7, t("Kowalski Jan")},    {8, t("Stanisław, Łucja")},
                                {10, t("Polska")},         {11, t("małopolskie")}, {12, t("krakowski")},
                                {13, t("Zabierzów")},      {14, t("Śląska")},    {15, t("3")},
                                {16, t("")},               {17, t("Zabierzów")}, {18, t("32-080")},
                                {19, t("Zabierzów")}};
    // The second company's payer is a company: box 6 is set to true instead of 206.
    const Boxes companyPayer = {{1, t("111-223-34-44")},  {9, t("987654321")},   {6, QVariant(true)},
                                {7, t("Zboże Spółka z o.o.")}, {8, t("Zboże")},
                                {10, t("Polska")},        {11, t("łódzkie")},    {12, t("łęczycki")},
                                {13, t("Łęczyca")},       {14, t("Młyńska")},    {15, t("7")},
                                {16, t("1")},             {17, t("Łęczyca")},    {18, t("99-100")},
                                {19, t("Łęczyca")}};
    // The same amount boxes in the same order, each written as 0.0 for an employee who has no
    // yearly sums.
    Boxes noSums;
    for (const auto& [box, value] : sums)
        noSums.append({box, QVariant(0.0)});
    // The second company's employee has most address fields empty, and each empty field is still
    // written as empty text.
    const Boxes zak = {{5, t("")},  {20, t("111-222-33-44")}, {21, t("Żak")}, {22, t("Piotr")}, {23, t("02.01.1990")},
                       {24, t("")}, {25, t("")},  {26, t("")}, {27, t("")}, {28, t("")}, {29, t("")}, {30, t("")},
                       {31, t("Łęczyca")}, {32, t("")}, {33, t("")}};
    const ImportCase cases[] = {
        // No question about the spouse, whatever the form's switches.
        {"natural person", CLSID_Pit40_2000, {{306, true}, {206, false}}, {pick(0), pick(0)}, {kFirms, kPersons},
         naturalPayer + employee + sums},
        {"company (TYP 0), an employee without sums", CLSID_Pit40_2000, {}, {pick(1), pick(0)}, {kFirms, kPersons},
         companyPayer + zak + noSums},
    };
    for (const ImportCase& c : cases)
        run(c);
}

TEST_F(EmployeeImport, Pit28TakesAnOwner)
{
    // PIT-28 takes an owner with no question about the spouse. The NIP comes first in box 1, then
    // the tax office in box 5, and the country in box 9.
    const ImportCase c = {"owner", CLSID_Pit28_2000, {}, {pick(0), pick(0)}, {kFirms, kPersons},
                          {{1, t("987-654-32-10")},
                           {5, t("US Kraków-Krowodrza")},
                           {6, t("Kowalski")},
                           {7, t("Jan")},
                           {8, t("01.02.1950")},
                           {9, t("Polska")},
                           {10, t("małopolskie")},
                           {11, t("krakowski")},
                           {12, t("Zabierzów")},
                           {13, t("Śląska")},
                           {14, t("3")},
                           {15, t("")},
                           {16, t("Zabierzów")},
                           {17, t("32-080")},
                           {18, t("Zabierzów")}}};
    const QList<dialogs::Request> asked = run(c);
    // Two questions: the company and the owner.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].items, QStringList({QStringLiteral("Kowalski Jan  ")}));
}

TEST_F(EmployeeImport, RegisteredAddressEmptyNipAndBadDate)
{
    // The second employee: no residential town, so the registered address; no NIP; born
    // in month 13; no yearly sums.
    Boxes nowak = {{7, t("")},          {1, t("---")},         {12, t("Nowak")},   {13, t("Ewa")},
                   {14, t("  .  .    ")}, {15, t("śląskie")},  {16, t("Gliwice")}, {17, t("Gliwice")},
                   {18, t("Zwycięstwa")}, {19, t("1")},        {20, t("2")},       {21, t("Gliwice")},
                   {22, t("44-100")},     {23, t("Gliwice")}};
    // Without yearly sums, every PIT-37 amount box of the taxpayer is written as 0.0.
    Boxes zeros;
    for (const int box : {44, 45, 48, 49, 51, 52, 53, 56, 57, 58, 61, 62, 63, 66, 98, 112})
        zeros.append({box, QVariant(0.0)});
    // Picking row 1 of the person chooser selects Nowak, the second employee.
    run(ImportCase{"second employee", CLSID_Pit37_2000, {}, {pick(0), pick(1)}, {kFirms, kPersons}, nowak + zeros});
}

TEST_F(EmployeeImport, NobodyOfTheKindOrACancelledWindowWritesNothing)
{
    // Picking a company without anyone of the needed kind ends the import after the windows
    // already asked. Cancelling any window does the same. Either way nothing is written and S_OK
    // is returned.
    const ImportCase cases[] = {
        {"PIT-37, owners only", CLSID_Pit37_2000, {}, {pick(2)}, {kFirms}, {}},
        {"PIT-40, owners only", CLSID_Pit40_2000, {}, {pick(2)}, {kFirms}, {}},
        {"PIT-36 employees, owners only", CLSID_Pit36_2000, {}, {pick(2), pick(2)}, {kFirms, kSource}, {}},
        {"PIT-28, no owner", CLSID_Pit28_2000, {}, {pick(1)}, {kFirms}, {}},
        {"PIT-37, company cancelled", CLSID_Pit37_2000, {}, {cancel()}, {kFirms}, {}},
        {"PIT-37, person cancelled", CLSID_Pit37_2000, {}, {pick(0), cancel()}, {kFirms, kPersons}, {}},
        {"PIT-37, taxpayer or spouse cancelled", CLSID_Pit37_2000, {{206, true}}, {pick(0), pick(0), cancel()},
         {kFirms, kPersons, kInto}, {}},
        {"PIT-36, person cancelled", CLSID_Pit36_2000, {}, {pick(0), pick(1), cancel()}, {kFirms, kSource, kPersons},
         {}},
        {"PIT-36 owner, taxpayer or spouse cancelled", CLSID_Pit36_2000, {{306, true}},
         {pick(0), pick(1), pick(0), cancel()}, {kFirms, kSource, kPersons, kInto}, {}},
        {"PIT-40, person cancelled", CLSID_Pit40_2000, {}, {pick(0), cancel()}, {kFirms, kPersons}, {}},
        {"PIT-28, person cancelled", CLSID_Pit28_2000, {}, {pick(0), cancel()}, {kFirms, kPersons}, {}},
    };
    for (const ImportCase& c : cases)
        run(c);
}

TEST_F(EmployeeImport, DamagedPersonalOrSumsFileEndsWithAMessageAndNothingWritten)
{
    // The personal file and the yearly-sums file of the KOWAL company.
    const QString persons = root() + QStringLiteral("KOWAL/Dane-Pra.rek");
    const QString sums = root() + QStringLiteral("KOWAL/2000p11.7");
    const struct {
        const char* name;
        std::function<void()> damage;
        CLSID clsid;
        QList<Reply> replies;
        QStringList questions;
    } cases[] = {
        {"truncated personal file", [&] { ASSERT_TRUE(QFile::resize(persons, QFileInfo(persons).size() - 1)); },
         CLSID_Pit37_2000, {pick(0)}, {kFirms}},
        {"personal file with a text longer than its field",
         [&] {
             // The file is read, changed in memory and written back whole, so it keeps its length
             // and only the one byte differs.
             QByteArray bytes = quarn::test::readFile(persons);
             bytes[2002 + 34] = 40; // the second surname holds 31
             ASSERT_TRUE(quarn::test::writeFile(persons, bytes));
         },
         CLSID_Pit28_2000, {pick(0)}, {kFirms}},
        {"truncated sums file", [&] { ASSERT_TRUE(QFile::resize(sums, 2500)); }, CLSID_Pit40_2000,
         {pick(0), pick(0)}, {kFirms, kPersons}},
        {"sums with an amount that is no number",
         [&] {
             QByteArray bytes = quarn::test::readFile(sums);
             // Eight 0xff bytes form an IEEE double with every bit set, which is a NaN, so the
             // amount is no number.
             bytes.replace(1000 + 18 + 56 * 10, 8, QByteArray("\xff\xff\xff\xff\xff\xff\xff\xff", 8));
             ASSERT_TRUE(quarn::test::writeFile(sums, bytes));
         },
         CLSID_Pit36_2000, {pick(0), pick(2), pick(0)}, {kFirms, kSource, kPersons}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ledger is written anew for each case, because the previous case damaged a file.
        ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("employees.json")));
        c.damage();
        form_->written.clear();
        dialogs::ScriptedAnswers answers;
        for (const Reply& r : c.replies)
            answers.then(r);
        EXPECT_EQ(importInto(c.clsid), E_FAIL);
        EXPECT_TRUE(form_->written.isEmpty());
        // One request more than the expected windows: the error message that ends the import.
        ASSERT_EQ(answers.asked().size(), c.questions.size() + 1);
        for (qsizetype i = 0; i < c.questions.size(); ++i)
            EXPECT_EQ(answers.asked()[i].type, c.questions[i] == kSource ? QStringLiteral("AskChoice") : c.questions[i]);
        const dialogs::Request& error = answers.asked().last();
        EXPECT_EQ(error.kind, dialogs::Kind::Error);
        EXPECT_TRUE(error.text.contains(QStringLiteral("uszkodzony"))) << error.text.toStdString();
    }
}

} // namespace

namespace {

using namespace quarn;
using namespace quarn::movax::test;

// The same imports into the real declarations of the tax form server: every box the
// importer writes exists and takes its text or amount, and PIT-40's payer switch is
// read back from the form's own choice.
// An empty NIP and the empty date fill their masked boxes with the bare mask.
using EmployeeImportIntoDeclarations = ImporterWithDeclarations;

// Each import is run into a real declaration of its class, and selected boxes are then read back
// as text or amounts, with payer switches read back as booleans.
TEST_F(EmployeeImportIntoDeclarations, EveryBoxTakesItsValue)
{
    ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("employees.json")));
    const struct {
        const char* name;
        CLSID clsid;
        QList<Reply> replies;
        QMap<int, QString> texts;
        QMap<int, double> values;
        QList<int> switchesOn, switchesOff;
    } cases[] = {
        {"PIT-37", CLSID_Pit37_2000, {pick(0), pick(0)},
         {{1, "123-456-78-90"}, {12, "Wiśniewska"}, {14, "17.08.1972"}, {22, "31-139"}, {23, "Kraków 1"}},
         {{44, 41000}, {66, 1900.75}, {98, 12400}, {112, 3540}}, {}, {}},
        {"PIT-37, second employee", CLSID_Pit37_2000, {pick(0), pick(1)},
         {{12, "Nowak"}, {21, "Gliwice"}, {1, "___-___-__-__"}, {14, "__.__.____"}}, {}, {}, {}},
        {"PIT-36 employee", CLSID_Pit36_2000, {pick(0), pick(2), pick(0)},
         {{7, "Urząd Skarbowy Kraków-Krowodrza"}, {13, "Zofia"}}, {{50, 41000}, {55, 7000}, {142, 12400}}, {}, {}},
        {"PIT-40, natural person", CLSID_Pit40_2000, {pick(0), pick(0)},
         {{1, "526-030-05-17"}, {7, "Kowalski Jan"}, {18, "32-080"}, {23, "17.08.1972"}, {24, "Polska"}},
         {{36, 40000}, {40, 1000}, {76, 3540}}, {206}, {6}},
        {"PIT-40, company", CLSID_Pit40_2000, {pick(1), pick(0)},
         {{1, "111-223-34-44"}, {7, "Zboże Spółka z o.o."}, {9, "987654321______"}, {19, "Łęczyca"}}, {{36, 0}}, {6},
         {206}},
        {"PIT-28", CLSID_Pit28_2000, {pick(0), pick(0)},
         {{1, "987-654-32-10"}, {8, "01.02.1950"}, {9, "Polska"}, {17, "32-080"}}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The returned form is null if the import or the declaration failed, which the next ASSERT
        // catches.
        const ComPtr<IQuarnDruk> form = importIntoDeclaration(importer_.get(), c.clsid, c.replies);
        ASSERT_TRUE(form);
        expectBoxes(form.get(), c.texts, c.values);
        // Each switch in switchesOn must read back true and each in switchesOff false, so the
        // natural-person and company payers are told apart by boxes 206 and 6.
        for (const auto& [boxes, on] : {std::pair{c.switchesOn, true}, {c.switchesOff, false}})
            for (const int box : boxes) {
                // b starts as false, so the status of get_BoolValue is checked on its own line as
                // well as the value.
                VARIANT_BOOL b = VARIANT_FALSE;
                EXPECT_EQ(form->get_BoolValue(box, &b), S_OK);
                EXPECT_EQ(fromVariantBool(b), on) << "box " << box;
            }
    }
}

} // namespace
