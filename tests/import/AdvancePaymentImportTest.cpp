// The importer component through its interface (the library as built, registered in the
// test's registry): its properties, the dispatch by declaration class, and the PIT-36
// advance-payment import over generated ledger directories, with every window answered
// through the dialog seam.

#include "ImporterTest.h"

#include "import/ledger/PolishLetters.h"

#include <QFile>
#include <QRandomGenerator>

#include <functional>

namespace {

using namespace quarn;
using namespace quarn::movax::test;

// These are the boxes the PIT-36 advance-payment import writes for the taxpayer, in the order they
// are written; the test compares whole lists, so order counts.
const QList<int> kTaxpayerBoxes = {7, 1, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 58, 59, 62, 73, 74, 142, 188};
// For the spouse there is no tax-office box, and box 2 takes the NIP that box 1 takes for the
// taxpayer.
const QList<int> kSpouseBoxes = {2, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 100, 101, 104, 115, 116, 143, 189};

// Both directory properties add exactly one trailing '/', and an empty one becomes '/'. The firm
// file name is kept as given. The code page accepts only values 0 to 4.
TEST_F(Importer, DirectoriesKeepATrailingSeparatorAndTheCodePageOnlyTableRows)
{
    const struct {
        QString put, get;
    } paths[] = {{QStringLiteral("/data/movax"), QStringLiteral("/data/movax/")},
                 {QStringLiteral("/data/movax/"), QStringLiteral("/data/movax/")},
                 {QString(), QStringLiteral("/")}};
    // Each directory is written and read back through both the KPR and the Zefo99 property, which
    // apply the same rule.
    for (const auto& p : paths) {
        QString got;
        EXPECT_EQ(importer_->put_KprPath(p.put), S_OK);
        EXPECT_EQ(importer_->get_KprPath(&got), S_OK);
        EXPECT_EQ(got, p.get);
        EXPECT_EQ(importer_->put_Zefo99Path(p.put), S_OK);
        EXPECT_EQ(importer_->get_Zefo99Path(&got), S_OK);
        EXPECT_EQ(got, p.get);
    }
    QString file;
    // The firm file name is stored unchanged, with no separator added.
    EXPECT_EQ(importer_->put_KprFirmyFile(QStringLiteral("firmy.dat")), S_OK);
    EXPECT_EQ(importer_->get_KprFirmyFile(&file), S_OK);
    EXPECT_EQ(file, QStringLiteral("firmy.dat"));

    // A newly created instance is used, so the code page is read at its default and not as the
    // shared importer_ left it.
    ComPtr<IMovax_2000> fresh;
    ASSERT_EQ(com::createInstance(CLSID_MOVAX_2000, fresh), S_OK);
    int cp = -1;
    EXPECT_EQ(fresh->get_KprPL(&cp), S_OK);
    // A new importer starts with code page 1.
    EXPECT_EQ(cp, 1);
    const struct {
        int put, get;
    } pages[] = {{2, 2}, {4, 4}, {0, 0}, {5, 0}, {-1, 0}, {3, 3}};
    // Values from 0 to 4 are kept. 5 and -1 are stored as 0 instead of being refused, and the put
    // still returns S_OK.
    for (const auto& p : pages) {
        EXPECT_EQ(fresh->put_KprPL(p.put), S_OK);
        EXPECT_EQ(fresh->get_KprPL(&cp), S_OK);
        EXPECT_EQ(cp, p.get) << p.put;
    }
    // A null out-pointer is the one case here that returns an error code.
    EXPECT_EQ(fresh->get_KprPL(nullptr), E_UNEXPECTED);
}

// Declaration classes that have no ledger import return S_OK without a question or a write,
// through both entry points.
TEST_F(Importer, ClassesWithoutALedgerImportChangeNothing)
{
    dialogs::ScriptedAnswers answers;
    // A valid ledger is present, so the lack of questions comes from the class and not from a
    // missing ledger.
    ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("two-companies.json")));
    for (const CLSID& clsid : {CLSID_PitD_2000, CLSID_PitO_2000, CLSID_QuarnHelpViewer, GUID{}}) {
        EXPECT_EQ(importer_->Pobierz(clsid, static_cast<IQuarnDruk*>(form_.get())), S_OK);
        EXPECT_EQ(importer_->Pobierz_99(clsid, static_cast<IQuarnDruk*>(form_.get())), S_OK);
    }
    // No window of any kind was opened for any class.
    EXPECT_TRUE(answers.asked().isEmpty());
    EXPECT_TRUE(form_->written.isEmpty());
}

// In each case the importer asks for the company, the data source and the taxpayer. For a joint
// declaration it then asks whether the data goes to the taxpayer or the spouse.
TEST_F(Importer, AdvancePaymentsIntoTheTaxpayerOrTheSpouse)
{
    ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("two-companies.json")));
    // These are the values expected in the taxpayer boxes from the first PIT-5 record of the first
    // company, text for personal data and doubles for the amounts.
    const QMap<int, QVariant> first = {
        {7, QStringLiteral("Urząd Skarbowy Łódź-Górna")},
        {1, QStringLiteral("123-456-78-90")},
        {12, QStringLiteral("Żółkiewska")},
        {13, QStringLiteral("Jadwiga")},
        {14, QStringLiteral("09.03.1961")},
        {15, QStringLiteral("łódzkie")},
        {16, QStringLiteral("łódzki")},
        {17, QStringLiteral("Łódź")},
        {18, QStringLiteral("Piotrkowska")},
        {19, QStringLiteral("104")},
        {20, QStringLiteral("5")},
        {21, QStringLiteral("Łódź")},
        {22, QStringLiteral("90-926")},
        {23, QStringLiteral("Łódź 1")},
        {58, 12500.50},
        {59, 1500.5},
        {62, 1440.0},
        {73, 0.0},
        {74, 0.0},
        {142, 2400.5},
        {188, 600.0},
    };
    // Every spouse box starts as empty text, and then the few fields the second record fills are
    // set.
    QMap<int, QVariant> second;
    for (const int box : kSpouseBoxes)
        second[box] = QString();
    second[2] = QStringLiteral("987-654-32-10");
    second[24] = QStringLiteral("Nowak");
    second[25] = QStringLiteral("Piotr");
    // Box 26 holds the spouse's date of birth, which is expected as the bare date mask with
    // blanks, not as an empty string.
    second[26] = QStringLiteral("  .  .    ");
    second[33] = QStringLiteral("Zgierz");
    // These amount boxes expect 0.0, not empty text, because amounts are written as numbers even
    // when they are zero.
    for (const int box : {100, 101, 104, 143, 189})
        second[box] = 0.0;
    second[115] = 9750.0;
    second[116] = 120.0;

    const struct {
        const char* name;
        bool joint;
        QList<Reply> replies;
        QList<int> boxes;
        QMap<int, QVariant> values;
    } cases[] = {
        {"taxpayer, no question without a joint declaration", false, {pick(0), pick(0), pick(0)}, kTaxpayerBoxes,
         first},
        {"joint declaration, into the taxpayer", true, {pick(0), pick(0), pick(0), pick(0)}, kTaxpayerBoxes, first},
        {"joint declaration, into the spouse", true, {pick(0), pick(0), pick(1), pick(1)}, kSpouseBoxes, second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // form_ is shared across cases, so its record of writes is cleared before each case.
        form_->written.clear();
        // Switch 306 on the form tells the importer whether the declaration is joint.
        form_->switches[306] = c.joint;
        // A new ScriptedAnswers for each case starts with an empty reply queue and an empty record
        // of questions.
        dialogs::ScriptedAnswers answers;
        for (const Reply& r : c.replies)
            answers.then(r);
        EXPECT_EQ(importPit36(), S_OK);
        // Every scripted reply must be used, so no case passes with fewer questions than it
        // expects.
        EXPECT_EQ(answers.unanswered(), 0);
        // This is an ASSERT because the indexing into asked() below would go out of range if fewer
        // questions were asked.
        ASSERT_EQ(answers.asked().size(), c.replies.size());
        EXPECT_EQ(boxesWritten(*form_.get()), c.boxes);
        const QMap<int, QVariant> got = form_->boxes();
        for (auto it = c.values.begin(); it != c.values.end(); ++it)
            EXPECT_EQ(got.value(it.key()), it.value()) << "box " << it.key();

        const dialogs::Request& firms = answers.asked()[0];
        EXPECT_EQ(firms.type, QStringLiteral("TfrmWybierzFirmeKPR"));
        EXPECT_EQ(firms.caption, QStringLiteral("Wybierz firmę MOVAX..."));
        // Each row is the company name and its directory, separated by a tab. The second company's
        // directory, "../../et", points outside the ledger root, which the damaged-ledger test
        // relies on.
        EXPECT_EQ(firms.items, QStringList({"Łąka sp. j.\tLAKA", "Poza katalogiem\t../../et"}));
        const dialogs::Request& source = answers.asked()[1];
        EXPECT_EQ(source.type, QStringLiteral("AskChoice"));
        EXPECT_EQ(source.caption, QStringLiteral("Pobierz dane podatnika z:"));
        EXPECT_EQ(source.items, QStringList({"Kartoteki podatników PIT-5", "Kartoteki właścicieli",
                                             "Kartoteki pracowników"}));
        EXPECT_EQ(source.text, QStringLiteral("0"));
        const dialogs::Request& taxpayers = answers.asked()[2];
        EXPECT_EQ(taxpayers.type, QStringLiteral("TfrmWybierzPit5"));
        EXPECT_EQ(taxpayers.caption, QStringLiteral("Wybierz podatnika PIT-5..."));
        // A name is surname, first name and second name, each followed by a space, so a record
        // with no second name ends in two spaces: "Nowak Piotr  ".
        EXPECT_EQ(taxpayers.items, QStringList({"Żółkiewska Jadwiga Ewa ", "Nowak Piotr  "}));
        if (c.joint) {
            EXPECT_EQ(answers.asked()[3].caption, QStringLiteral("Wstaw pobrane dane do:"));
            EXPECT_EQ(answers.asked()[3].items, QStringList({"podatnika", "małżonka"}));
        }
    }
}

// Cancelling any of the four windows stops the import with S_OK and nothing written.
TEST_F(Importer, CancelledWindowsWriteNothing)
{
    ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("two-companies.json")));
    // The declaration is joint, so that the fourth window, taxpayer or spouse, is reached and can
    // be cancelled.
    form_->switches[306] = true;
    const struct {
        const char* name;
        QList<Reply> replies;
    } cases[] = {
        {"company chooser", {cancel()}},
        {"source question", {pick(0), cancel()}},
        {"taxpayer chooser", {pick(0), pick(0), cancel()}},
        {"taxpayer or spouse", {pick(0), pick(0), pick(0), cancel()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs::ScriptedAnswers answers;
        for (const Reply& r : c.replies)
            answers.then(r);
        EXPECT_EQ(importPit36(), S_OK);
        // After a cancel no further window opens: the number of questions equals the number of
        // scripted replies.
        EXPECT_EQ(answers.asked().size(), c.replies.size());
        EXPECT_EQ(answers.unanswered(), 0);
        EXPECT_TRUE(form_->written.isEmpty());
    }
}

// Each kind of damage ends with E_FAIL, an error message that names the cause, and no box written.
TEST_F(Importer, DamagedOrHostileLedgersEndWithAMessageAndNothingWritten)
{
    // This is the advance-payment file of the LAKA company, the one at row 0 of the company
    // chooser.
    const QString pit5 = root() + QStringLiteral("LAKA/2000P5.8");
    const struct {
        const char* name;
        std::function<void()> damage;
        QList<Reply> replies;
        const char* inMessage;
    } cases[] = {
        {"company directory outside the root", [] {}, {pick(1)}, "../../et"},
        {"truncated advance-payment file",
         [&] { ASSERT_TRUE(QFile::resize(pit5, QFileInfo(pit5).size() - 1)); }, {pick(0), pick(0)}, "uszkodzony"},
        {"advance-payment file of random bytes",
         [&] {
             // The random bytes come from the fixed seed 28, so every run damages the file the
             // same way.
             QByteArray noise(2 * 18000, '\0');
             QRandomGenerator gen(28);
             for (char& ch : noise)
                 ch = static_cast<char>(gen.bounded(256));
             ASSERT_TRUE(test::writeFile(pit5, noise));
         },
         {pick(0), pick(0)}, "uszkodzony"},
        {"company list of random length",
         [&] { ASSERT_TRUE(test::writeFile(root() + QStringLiteral("SPISFIRM.DAT"), QByteArray(150, 'x'))); }, {},
         "SPISFIRM.DAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ledger is written anew for each case, because the previous case damaged it.
        ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("two-companies.json")));
        c.damage();
        form_->written.clear();
        dialogs::ScriptedAnswers answers;
        for (const Reply& r : c.replies)
            answers.then(r);
        EXPECT_EQ(importPit36(), E_FAIL);
        EXPECT_TRUE(form_->written.isEmpty());
        // Exactly one request more than the replies: the error message that ends the import.
        ASSERT_EQ(answers.asked().size(), c.replies.size() + 1);
        const dialogs::Request& error = answers.asked().last();
        EXPECT_EQ(error.type, QStringLiteral("message"));
        EXPECT_EQ(error.kind, dialogs::Kind::Error);
        EXPECT_TRUE(error.text.contains(QLatin1String(c.inMessage))) << error.text.toStdString();
    }
}

// A missing or empty company list ends the import before any question. A company without a PIT-5
// file or directory ends it after two questions. Neither case is an error.
TEST_F(Importer, NoCompanyOrNoTaxpayerEndsQuietly)
{
    const struct {
        const char* name;
        QByteArray description;
        int questions;
    } cases[] = {
        {"no company list", R"({"codePage": 1})", 0},
        {"empty company list", R"({"codePage": 1, "companyList": "spisfirm.dat", "companies": []})", 0},
        {"company without an advance-payment file",
         R"({"companyList": "spisfirm.dat", "companies": [{"name": "A", "directory": "A"}],
             "directories": {"A": {"settings": {"file": "firmatxt.ini", "sections": {}}}}})",
         2},
        {"company directory missing",
         R"({"companyList": "spisfirm.dat", "companies": [{"name": "A", "directory": "NOWHERE"}]})", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(movax::test::writeLedger(dir.path(), c.description));
        ASSERT_EQ(importer_->put_KprPath(dir.path()), S_OK);
        dialogs::ScriptedAnswers answers;
        // Two picks are queued for every case. The first two cases ask nothing, so unanswered() is
        // not checked here.
        answers.then(pick(0)).then(pick(0));
        EXPECT_EQ(importPit36(), S_OK);
        // The two questions in the last two cases are the company and the source; the import then
        // stops quietly.
        EXPECT_EQ(answers.asked().size(), c.questions);
        EXPECT_TRUE(form_->written.isEmpty());
    }
}

// A surname written in each code page must come back as the same Polish text in box 12.
TEST_F(Importer, PolishLettersOfEveryCodePage)
{
    const struct {
        int codePage;
        QString written;
        QString imported;
    } cases[] = {
        {ledger::kMazovia, QStringLiteral("Źrebięć-Łoś"), QStringLiteral("Źrebięć-Łoś")},
        {ledger::kCp852, QStringLiteral("Źrebięć-Łoś"), QStringLiteral("Źrebięć-Łoś")},
        {ledger::kWindows1250, QStringLiteral("Źrebięć-Łoś"), QStringLiteral("Źrebięć-Łoś")},
        // Plain letters: every a, c, e, l, n, o, s, z is taken as its Polish letter (the
        // company's directory, converted too, is named without them).
        {ledger::kPlainLetters, QStringLiteral("Zebra Nowak"), QStringLiteral("Żębrą Ńówąk")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        QTemporaryDir dir;
        // The ledger has a single company "B" with one PIT-5 record whose surname is the case's
        // text, encoded in the case's code page.
        const QByteArray description =
            R"({"codePage": )" + QByteArray::number(c.codePage) +
            R"(, "companyList": "spisfirm.dat", "companies": [{"name": "B", "directory": "B"}],
                "directories": {"B": {"pit5": {"file": "2000p5.8", "records": [{"nazwisko": ")" + c.written.toUtf8() +
            R"("}]}}}})";
        ASSERT_TRUE(movax::test::writeLedger(dir.path(), description));
        ASSERT_EQ(importer_->put_KprPath(dir.path()), S_OK);
        // The importer is told the same code page the ledger was written in, or the letters would
        // be read under the wrong table.
        ASSERT_EQ(importer_->put_KprPL(c.codePage), S_OK);
        form_->written.clear();
        dialogs::ScriptedAnswers answers;
        answers.then(pick(0)).then(pick(0)).then(pick(0));
        EXPECT_EQ(importPit36(), S_OK);
        EXPECT_EQ(form_->boxes().value(12).toString(), c.imported);
    }
}

} // namespace
