// zefo register list with its choices: a form, a search typed as in the window (case
// and Polish diacritics ignored, a NIP by its digits), an order by a column, all
// columns as tab-separated lines or JSON; wrong options are usage errors.

#include "SavedServerSettings.h"
#include "ZefoRun.h"
#include "formsdb/FormRegister.h"
#include "formsdb/RegisterCopy.h"
#include "tests/formsdb/TestServer.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

class CliRegisterList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so"))); }

    void SetUp() override
    {
        FormRegister reg;
        QString error;
        ASSERT_TRUE(reg.open(dir_.path(), &error)) << error.toStdString();
        const auto add = [&](const char* form, const char* surname, const char* name, const char* nip,
                             const char* office) {
            return *reg.add(FormContent{QString::fromUtf8(form), QString::fromUtf8(surname), QString::fromUtf8(name),
                                        QString(), QStringLiteral("5=2000\r\n"), QString(), QString::fromUtf8(nip),
                                        QString::fromUtf8(office)});
        };
        const qint64 a = add("PIT-37", "Żółć", "Anna", "123-456-78-90", "Urząd Skarbowy Warszawa-Mokotów");
        add("PIT-40", "Kowalski", "Jan", "", "");
        const qint64 c = add("PIT-37", "Łopata", "Ewa", "987-654-32-10", "");
        ASSERT_TRUE(reg.setRemark(c, QStringLiteral("korekta\tpo kontroli")));
        ASSERT_TRUE(reg.setLock(a, QStringLiteral("xxx")));
        ASSERT_TRUE(reg.markPrinted(a));
        ASSERT_TRUE(reg.setCorrectionOf(c, a));
    }

    Outcome list(QStringList options)
    {
        return zefo(QStringList{QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--data"),
                                dir_.path()} + options);
    }
    // The identifiers of the lines listed, in order.
    static QByteArray ids(const QByteArray& out)
    {
        QByteArray first;
        for (const QByteArray& line : out.split('\n'))
            if (!line.isEmpty())
                first += line.left(line.indexOf('\t')) + ' ';
        return first.trimmed();
    }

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
        ASSERT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(ids(r.out), c.ids) << r.out.constData();
    }
}

TEST_F(CliRegisterList, EveryColumnAsJsonAndAsLines)
{
    const Outcome json = list({QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.status, 0) << json.err.constData();
    const QJsonArray entries = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(entries.size(), 3) << json.out.constData();
    const QJsonObject first = entries[0].toObject();
    EXPECT_EQ(first[QStringLiteral("taxpayer")].toString(), QStringLiteral("Żółć Anna"));
    EXPECT_EQ(first[QStringLiteral("nip")].toString(), QStringLiteral("123-456-78-90"));
    EXPECT_EQ(first[QStringLiteral("taxOffice")].toString(), QStringLiteral("Urząd Skarbowy Warszawa-Mokotów"));
    EXPECT_TRUE(first[QStringLiteral("locked")].toBool());
    EXPECT_FALSE(first[QStringLiteral("printed")].toString().isEmpty());
    EXPECT_FALSE(first[QStringLiteral("created")].toString().isEmpty());
    const QJsonObject third = entries[2].toObject();
    EXPECT_EQ(third[QStringLiteral("correctionOf")].toString(), QStringLiteral("1"));
    EXPECT_EQ(third[QStringLiteral("remark")].toString(), QStringLiteral("korekta\tpo kontroli"));
    EXPECT_FALSE(third[QStringLiteral("locked")].toBool());

    const Outcome tsv = list({QStringLiteral("--format"), QStringLiteral("tsv")});
    ASSERT_EQ(tsv.status, 0) << tsv.err.constData();
    const QList<QByteArray> lines = tsv.out.split('\n');
    ASSERT_GE(lines.size(), 3);
    const QList<QByteArray> cells = lines[2].split('\t');
    ASSERT_EQ(cells.size(), 11) << lines[2].constData(); // the tab of the remark does not split it
    EXPECT_EQ(cells[3], QByteArray("korekta po kontroli"));
    EXPECT_EQ(cells[5], QByteArray("987-654-32-10"));
    EXPECT_EQ(cells[10], QByteArray("1"));
    EXPECT_EQ(lines[0].split('\t').value(4), QByteArray("zablokowany"));

    // Without --format, the five columns scripts have read all along.
    const Outcome plain = list({});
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    TestServer* server = TestServer::instance(&whyNot);
    if (!server)
        GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
    {
        FormRegister reg;
        ASSERT_TRUE(reg.open(dir_.path(), nullptr));
        const qint64 d = *reg.add(FormContent{QStringLiteral("PIT-28"), QStringLiteral("Gęś-Wróbel"),
                                              QStringLiteral("Łukasz  Zenon"), QString(), QStringLiteral("1=1\r\n"),
                                              QString(), QStringLiteral("85010112345"), QString()});
        ASSERT_TRUE(reg.setRemark(d, QStringLiteral("zwrot 50% _a\\b_ ÓSMY")));
    }
    const quarn::formsdb::ServerSettings settings = server->newDatabase();
    QString error;
    ASSERT_EQ(quarn::formsdb::copyFileToServer(dir_.path(), settings, &error), 4) << error.toStdString();
    const SavedServerSettings chosen(settings, true);
    ASSERT_TRUE(chosen.saved());

    struct Case {
        const char* search;
        QByteArray ids;
    };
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
        EXPECT_EQ(onServer.out, file.out);
    }
}

class StopServerAtExit : public ::testing::Environment {
public:
    void TearDown() override { TestServer::stopShared(); }
};
const auto* const kStopServer = ::testing::AddGlobalTestEnvironment(new StopServerAtExit);

} // namespace
