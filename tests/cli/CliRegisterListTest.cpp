// zefo register list with its choices: a form, a search typed as in the window (case
// and Polish diacritics ignored, a NIP by its digits), an order by a column, all
// columns as tab-separated lines or JSON; wrong options are usage errors.

#include "SavedServerSettings.h"
#include "ZefoRun.h"
#include "tests/formsdb/DamagedRegister.h"
#include "formsdb/FormRegister.h"
#include "formsdb/RegisterCopy.h"
#include "tests/formsdb/TestServer.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using quarn::formsdb::FormContent;
using quarn::formsdb::FormRegister;
using quarn::test::binDir;
using quarn::test::Outcome;
using quarn::test::registerLibrary;
using quarn::test::SavedServerSettings;
using quarn::test::TestServer;
using quarn::test::zefo;

// Each test gets the same three entries in its own temporary folder. Only the server test reaches
// PostgreSQL, and it fetches the shared server itself.
class CliRegisterList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so"))); }

    // Identifiers follow the order of adding, as the expected "1 2 3" shows. Entry 1, Żółć, has a
    // NIP and an office and is locked and printed. Entry 2, Kowalski, has neither. Entry 3,
    // Łopata, has a NIP, a remark with a tab, and is a correction of 1.
    void SetUp() override
    {
        FormRegister reg;
        QString error;
        ASSERT_TRUE(reg.open(dir_.path(), &error)) << error.toStdString();
        const auto add = [&](const char* form, const char* surname, const char* name, const char* nip,
                             const char* office) {
            // add is dereferenced without a check, so a failed add is not caught here; the ASSERTs
            // that follow check the later steps.
            return *reg.add(FormContent{QString::fromUtf8(form), QString::fromUtf8(surname), QString::fromUtf8(name),
                                        QString(), QStringLiteral("5=2000\r\n"), QString(), QString::fromUtf8(nip),
                                        QString::fromUtf8(office)});
        };
        const qint64 a = add("PIT-37", "Żółć", "Anna", "123-456-78-90", "Urząd Skarbowy Warszawa-Mokotów");
        add("PIT-40", "Kowalski", "Jan", "", "");
        const qint64 c = add("PIT-37", "Łopata", "Ewa", "987-654-32-10", "");
        // The tab inside the remark tests that the tsv output does not let it split the line into
        // an extra cell.
        ASSERT_TRUE(reg.setRemark(c, QStringLiteral("korekta\tpo kontroli")));
        ASSERT_TRUE(reg.setLock(a, QStringLiteral("xxx")));
        ASSERT_TRUE(reg.markPrinted(a));
        // This shows up as "correctionOf": "1" in JSON and as cell 10 in tsv.
        ASSERT_TRUE(reg.setCorrectionOf(c, a));
    }

    Outcome list(QStringList options)
    {
        // Every call reads this fixture's folder; options are appended after --data.
        return zefo(QStringList{QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--data"),
                                dir_.path()} + options);
    }
    // The identifiers of the lines listed, in order.
    static QByteArray ids(const QByteArray& out)
    {
        // Takes the text before the first tab of each non-empty line and joins them with spaces.
        // "1\tPIT-37\t...\n3\tPIT-37\t...\n" gives "1 3", and empty output gives "". A line with
        // no tab is taken whole, since left(-1) returns the whole array.
        QByteArray first;
        for (const QByteArray& line : out.split('\n'))
            if (!line.isEmpty())
                first += line.left(line.indexOf('\t')) + ' ';
        return first.trimmed();
    }

    // The temporary folder and the register in it are removed with the fixture, so no test sees
    // another's changes.
    QTemporaryDir dir_;
};

TEST_F(CliRegisterList, ChoosesAndOrdersAsAsked)
{
    struct Case {
        const char* name;
        QStringList options;
        QByteArray ids;
    };
    const QString search = QStringLiteral("--search"), sort = QStringLiteral("--sort"), form = QStringLiteral("--form");
    // The expected orders follow from SetUp. By NIP, 2 has none and comes first, then 123… before
    // 987…. By taxpayer, Kowalski, Łopata, Żółć gives 2 3 1, with Ł beside L after K. By printed,
    // only 1 was printed, so it comes last. "jan kow" needs both words to match in one entry.
    const Case cases[] = {
        {"everything, in storing order", {}, "1 2 3"},
        {"letters without diacritics", {search, QStringLiteral("zolc")}, "1"},
        {"capitals and diacritics typed", {search, QStringLiteral("ŁOPATA")}, "3"},
        {"first name and surname both", {search, QStringLiteral("jan kow")}, "2"},
        {"NIP by its digits", {search, QStringLiteral("1234567890")}, "1"},
        {"NIP as written", {search, QStringLiteral("987-654")}, "3"},
        {"remark", {search, QStringLiteral("kontroli")}, "3"},
        {"form", {search, QStringLiteral("pit-40")}, "2"},
        {"nothing found", {search, QStringLiteral("nowak")}, ""},
        {"one form, case ignored", {form, QStringLiteral("pit-37")}, "1 3"},
        {"by taxpayer, Ł beside L", {sort, QStringLiteral("taxpayer")}, "2 3 1"},
        {"by NIP, none first", {sort, QStringLiteral("nip")}, "2 1 3"},
        {"by printed, never printed first", {sort, QStringLiteral("printed")}, "2 3 1"},
        {"form and order together", {form, QStringLiteral("PIT-37"), sort, QStringLiteral("taxpayer")}, "3 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = list(c.options);
        // ASSERT inside the loop stops the test at the first case whose command fails, leaving the
        // later cases unchecked.
        ASSERT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(ids(r.out), c.ids) << r.out.constData();
    }
}

TEST_F(CliRegisterList, EveryColumnAsJsonAndAsLines)
{
    const Outcome json = list({QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.status, 0) << json.err.constData();
    // Output that is not a JSON array gives an empty array, which the size check below then fails.
    const QJsonArray entries = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(entries.size(), 3) << json.out.constData();
    const QJsonObject first = entries[0].toObject();
    EXPECT_EQ(first[QStringLiteral("taxpayer")].toString(), QStringLiteral("Żółć Anna"));
    EXPECT_EQ(first[QStringLiteral("nip")].toString(), QStringLiteral("123-456-78-90"));
    EXPECT_EQ(first[QStringLiteral("taxOffice")].toString(), QStringLiteral("Urząd Skarbowy Warszawa-Mokotów"));
    EXPECT_TRUE(first[QStringLiteral("locked")].toBool());
    // The dates are only checked for being present; their text depends on when the test runs.
    EXPECT_FALSE(first[QStringLiteral("printed")].toString().isEmpty());
    EXPECT_FALSE(first[QStringLiteral("created")].toString().isEmpty());
    const QJsonObject third = entries[2].toObject();
    EXPECT_EQ(third[QStringLiteral("correctionOf")].toString(), QStringLiteral("1"));
    EXPECT_EQ(third[QStringLiteral("remark")].toString(), QStringLiteral("korekta\tpo kontroli"));
    EXPECT_FALSE(third[QStringLiteral("locked")].toBool());

    const Outcome tsv = list({QStringLiteral("--format"), QStringLiteral("tsv")});
    ASSERT_EQ(tsv.status, 0) << tsv.err.constData();
    // There is no header line: lines[0] is entry 1, whose cell 4 is "zablokowany". The final
    // newline adds an empty last element, so three entries give at least three parts.
    const QList<QByteArray> lines = tsv.out.split('\n');
    ASSERT_GE(lines.size(), 3);
    const QList<QByteArray> cells = lines[2].split('\t');
    // Eleven cells per line. The remark's tab is written as a space (cell 3), the NIP is cell 5,
    // and the identifier the entry corrects is cell 10.
    ASSERT_EQ(cells.size(), 11) << lines[2].constData(); // the tab of the remark does not split it
    EXPECT_EQ(cells[3], QByteArray("korekta po kontroli"));
    EXPECT_EQ(cells[5], QByteArray("987-654-32-10"));
    EXPECT_EQ(cells[10], QByteArray("1"));
    EXPECT_EQ(lines[0].split('\t').value(4), QByteArray("zablokowany"));

    // Without --format, the five columns scripts have read all along.
    const Outcome plain = list({});
    // value(0) on empty output gives an empty line, which splits into one cell and fails the
    // check.
    EXPECT_EQ(plain.out.split('\n').value(0).split('\t').size(), 5) << plain.out.constData();
}

TEST_F(CliRegisterList, WrongOptionsAreUsageErrors)
{
    struct Case {
        const char* name;
        QStringList args;
        const char* message;
    };
    const QString reg = QStringLiteral("register");
    const Case cases[] = {
        {"unknown column", {reg, QStringLiteral("list"), QStringLiteral("--sort"), QStringLiteral("wiek")}, "wiek"},
        {"unknown format", {reg, QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("xml")}, "xml"},
        {"option without value", {reg, QStringLiteral("list"), QStringLiteral("--search")}, "--search"},
        {"list option elsewhere", {reg, QStringLiteral("export"), QStringLiteral("1"), QStringLiteral("--form"),
                                   QStringLiteral("PIT-37")}, "opcji listy"},
        {"lock without an entry", {reg, QStringLiteral("lock")}, "argumentów"},
        {"check of an entry", {reg, QStringLiteral("check"), QStringLiteral("1")}, "argumentów"},
        {"comments to delete", {reg, QStringLiteral("delete"), QStringLiteral("1"), QStringLiteral("--comments"),
                                QStringLiteral("u.txt")}, "--comments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // --data is added to every case so that the folder is never what fails. Each case must be
        // rejected as wrong use with status 1 and no output.
        const Outcome r = zefo(c.args + QStringList{QStringLiteral("--data"), dir_.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// The same register on the server finds the same entries, the search run in the
// database: letters folded, NIP digits, words over several columns, and the signs a
// database pattern would take for its own.
TEST_F(CliRegisterList, TheServerFindsWhatTheFileFinds)
{
    QString whyNot;
    // instance returns null with a reason when no PostgreSQL can be started; the test is then
    // skipped rather than failed.
    TestServer* server = TestServer::instance(&whyNot);
    if (!server)
        GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
    {
        // Entry 4 is added in the folder before the copy. The block ends the register object
        // before copyFileToServer reads the folder.
        FormRegister reg;
        ASSERT_TRUE(reg.open(dir_.path(), nullptr));
        // The hyphenated surname with diacritics, the two spaces between the first names and the
        // eleven-digit NIP each get a search case below.
        const qint64 d = *reg.add(FormContent{QStringLiteral("PIT-28"), QStringLiteral("Gęś-Wróbel"),
                                              QStringLiteral("Łukasz  Zenon"), QString(), QStringLiteral("1=1\r\n"),
                                              QString(), QStringLiteral("85010112345"), QString()});
        // The remark holds %, _ and a backslash. The cases "%", "_" and "\\" find only entry 4, so
        // these signs are matched as plain text, not as wildcards.
        ASSERT_TRUE(reg.setRemark(d, QStringLiteral("zwrot 50% _a\\b_ ÓSMY")));
    }
    const quarn::formsdb::ServerSettings settings = server->newDatabase();
    QString error;
    // Returns the number of entries copied: the three from SetUp plus entry 4.
    ASSERT_EQ(quarn::formsdb::copyFileToServer(dir_.path(), settings, &error), 4) << error.toStdString();
    // The server is chosen, so the list without --data in the loop reads the server's register.
    const SavedServerSettings chosen(settings, true);
    ASSERT_TRUE(chosen.saved());

    struct Case {
        const char* search;
        QByteArray ids;
    };
    // "-" finds all four because every form name holds a hyphen. "pit-3" finds PIT-37 entries 1
    // and 3 but not PIT-28 or PIT-40. "jan pit-37" finds nothing because Jan's form is PIT-40, so
    // all words must match one entry. Extra spaces in "  EWA   łopata " are ignored.
    const Case cases[] = {
        {"", "1 2 3 4"},
        {"zolc", "1"},
        {"ŻÓŁĆ anna", "1"},
        {"gęś wrobel", "4"},
        {"lukasz zenon", "4"},
        {"1234567890", "1"},
        {"123-456", "1"},
        {"456-78-90", "1"},
        {"85010112345", "4"},
        {"-", "1 2 3 4"},
        {"pit-3", "1 3"},
        {"pit", "1 2 3 4"},
        {"korekta po", "3"},
        {"jan pit-40", "2"},
        {"jan pit-37", ""},
        {"50%", "4"},
        {"%", "4"},
        {"_", "4"},
        {"a\\b", "4"},
        {"\\", "4"},
        {"osmy", "4"},
        {"  EWA   łopata ", "3"},
        {"nowak", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        const QStringList options{QStringLiteral("--format"), QStringLiteral("tsv"), QStringLiteral("--search"),
                                  QString::fromUtf8(c.search)};
        const Outcome file = list(options);
        const Outcome onServer =
            zefo(QStringList{QStringLiteral("register"), QStringLiteral("list")} + options);
        ASSERT_EQ(file.status, 0) << file.err.constData();
        ASSERT_EQ(onServer.status, 0) << onServer.err.constData();
        EXPECT_EQ(ids(file.out), c.ids) << file.out.constData();
        // Beyond the identifiers, the server's tsv output must equal the folder's byte for byte,
        // every column included.
        EXPECT_EQ(onServer.out, file.out);
    }
}

// One entry locked, unlocked and deleted, each as the list then shows it; an entry
// that is not there is a failure that changes nothing.
TEST_F(CliRegisterList, LockUnlockAndDeleteOneEntry)
{
    struct Step {
        const char* command;
        const char* id;
        int status;
        QByteArray locks; // the lock column of each entry listed after it, "-" for none
    };
    // Entry 1 is locked to begin with.
    const Step steps[] = {
        {"lock", "2", 0, "x x -"},   {"lock", "2", 0, "x x -"},    {"unlock", "1", 0, "- x -"},
        {"delete", "3", 0, "- x"},   {"delete", "3", 2, "- x"},    {"lock", "7", 2, "- x"},
        {"unlock", "abc", 2, "- x"}, {"delete", "1", 0, "x"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.command) + " " + step.id);
        const Outcome r = zefo({QStringLiteral("register"), QString::fromLatin1(step.command),
                                QString::fromLatin1(step.id), QStringLiteral("--data"), dir_.path()});
        EXPECT_EQ(r.status, step.status) << r.err.constData();
        // stderr stays empty exactly when the command succeeds.
        EXPECT_EQ(r.err.isEmpty(), step.status == 0) << r.err.constData();
        const Outcome listed = list({});
        QByteArray locks;
        for (const QByteArray& line : listed.out.split('\n'))
            if (!line.isEmpty())
                locks += (line.split('\t').value(4).isEmpty() ? "-" : "x") + QByteArray(" ");
        EXPECT_EQ(locks.trimmed(), step.locks) << listed.out.constData();
    }
}

// Opening reads through only what the list reads: damage among the forms' texts
// leaves the list readable, and register check, which reads the whole file, finds it,
// as does archiving, which warns, and restoring, which refuses it. A whole register
// passes both.
TEST_F(CliRegisterList, CheckFindsDamageTheListDoesNotRead)
{
    const auto check = [&] {
        return zefo({QStringLiteral("register"), QStringLiteral("check"), QStringLiteral("--data"), dir_.path()});
    };
    const Outcome whole = check();
    EXPECT_EQ(whole.status, 0) << whole.err.constData();
    EXPECT_TRUE(whole.out.contains("nieuszkodzony")) << whole.out.constData();

    QTemporaryDir damaged;
    // A separate register of 60 entries whose "form_texts" table is then damaged, so the fixture's
    // own register stays whole for the archive and restore steps.
    ASSERT_TRUE(quarn::test::makeRegister(damaged.path(), 60));
    const QString file = damaged.path() + QLatin1Char('/') + FormRegister::fileName();
    ASSERT_TRUE(quarn::test::damageTable(file, "form_texts"));
    // Snapshot to show at the end that no command, the refused restore included, rewrote the
    // damaged file.
    const QByteArray before = quarn::test::readFile(file);
    const Outcome listed = zefo({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--data"),
                                 damaged.path()});
    EXPECT_EQ(listed.status, 0) << listed.err.constData();
    // All 60 entries are still listed, one line each, despite the damage.
    EXPECT_EQ(listed.out.count('\n'), 60);
    const Outcome checked = zefo({QStringLiteral("register"), QStringLiteral("check"), QStringLiteral("--data"),
                                  damaged.path()});
    EXPECT_EQ(checked.status, 2);
    EXPECT_TRUE(checked.out.isEmpty());
    // The failure names the damaged file by its path.
    EXPECT_TRUE(checked.err.contains(file.toUtf8()) && checked.err.contains("uszkodzony")) << checked.err.constData();

    // Archiving reads it through first: the archive is made, with a warning.
    QTemporaryDir out;
    // The damaged folder comes second. The file under that name after the loop is the one archived
    // from the damaged register, and the restore below refuses it.
    for (const QString& data : {dir_.path(), damaged.path()}) {
        const Outcome archived = zefo({QStringLiteral("archive"), out.path(), QStringLiteral("--data"), data});
        EXPECT_EQ(archived.status, 0) << archived.err.constData();
        // "Uwaga" appears only for the damaged folder; the whole one archives with nothing on
        // stderr.
        EXPECT_EQ(archived.err.contains("Uwaga"), data == damaged.path()) << archived.err.constData();
        EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("zefo2000_dane.cab"))));
    }
    // Restoring that archive would put the damaged register in place of a whole one.
    const QByteArray current = quarn::test::readFile(dir_.path() + QLatin1Char('/') + FormRegister::fileName());
    const Outcome restored = zefo({QStringLiteral("restore"), out.filePath(QStringLiteral("zefo2000_dane.cab")),
                                   QStringLiteral("--yes"), QStringLiteral("--data"), dir_.path()});
    EXPECT_EQ(restored.status, 2);
    EXPECT_TRUE(restored.err.contains("rejestr formularzy w archiwum")) << restored.err.constData();
    // The refusal leaves both the register it would have replaced and the damaged source
    // unchanged.
    EXPECT_EQ(quarn::test::readFile(dir_.path() + QLatin1Char('/') + FormRegister::fileName()), current);
    EXPECT_EQ(quarn::test::readFile(file), before);
}

class StopServerAtExit : public ::testing::Environment {
public:
    void TearDown() override { TestServer::stopShared(); }
};
const auto* const kStopServer = ::testing::AddGlobalTestEnvironment(new StopServerAtExit);

} // namespace
