// zefo register copy as a process over the real forms database component and a
// throwaway PostgreSQL server: the register there and back is the same byte for byte;
// an error exits with its status on one line and copies nothing.

#include "SavedServerSettings.h"
#include "ZefoRun.h"
#include "tests/formsdb/RegisterDump.h"
#include "tests/formsdb/ServerTest.h"
#include "tests/formsdb/TestServer.h"
#include "tests/support/TestEnv.h"
#include "formsdb/FormRegister.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using quarn::formsdb::FormContent;
using quarn::formsdb::FormRegister;
using quarn::formsdb::ServerSettings;
using quarn::test::binDir;
using quarn::test::fileDump;
using quarn::test::sameBytes;
using quarn::test::Outcome;
using quarn::test::registerLibrary;
using quarn::test::SavedServerSettings;
using quarn::test::ServerTest;
using quarn::test::TestServer;
using quarn::test::zefo;

class CliRegisterCopy : public ServerTest {
protected:
    // This runs once for the suite, before any test. The forms database library is loaded from the
    // test binary folder, and the zefo process started by each test relies on it.
    static void SetUpTestSuite() { ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so"))); }

    // Three entries left of four, one of them remarked and locked.
    static void fill(const QString& dataFolder)
    {
        // An ASSERT in this static helper returns only from fill. The test that called it keeps
        // running and fails on its own later checks.
        FormRegister reg;
        ASSERT_TRUE(reg.open(dataFolder, nullptr));
        // The forms differ only in the surname, which is also written into the "12=" text. Each
        // entry is told apart by its content as well as by its taxpayer, and the byte-for-byte
        // round trip covers the non-ASCII surnames.
        const auto form = [](const QString& surname) {
            return FormContent{QStringLiteral("PIT-37"), surname, QStringLiteral("Jan"), QString(),
                               QStringLiteral("12=") + surname + QStringLiteral("\r\n"), QStringLiteral("44=premia^%1*"), {}, {}};
        };
        // add is dereferenced without a check, so a failed add is not caught here. Identifiers
        // follow the order of adding: the list below shows Kowalski as 1 and the next live entry
        // as 3.
        const qint64 a = *reg.add(form(QStringLiteral("Kowalski")));
        const qint64 gone = *reg.add(form(QStringLiteral("Usunięty")));
        reg.add(form(QStringLiteral("Żak")));
        reg.add(form(QStringLiteral("Nowak")));
        // Only the first entry gets a remark and a lock, so the copy must carry both. Removing the
        // second leaves three live entries, which is the "3" the copy output reports.
        ASSERT_TRUE(reg.setRemark(a, QStringLiteral("zwrot przelewem")));
        ASSERT_TRUE(reg.setLock(a, QStringLiteral("xxx")));
        ASSERT_TRUE(reg.remove(gone));
    }

    // The host, port, database and user are passed as options, so the copy does not depend on
    // saved server settings. direction is "--to-server" or "--to-file".
    static QStringList copy(const char* direction, const QString& dataFolder, const ServerSettings& server)
    {
        return {QStringLiteral("register"), QStringLiteral("copy"), QString::fromUtf8(direction),
                QStringLiteral("--data"), dataFolder, QStringLiteral("--host"), server.host,
                QStringLiteral("--port"), QString::number(server.port), QStringLiteral("--database"),
                server.database, QStringLiteral("--user"), server.user};
    }

};

TEST_F(CliRegisterCopy, ToTheServerAndBackGivesTheSameRegister)
{
    // The fixture supplies folder(), server_ and dir_; fill returns void, so a failed ASSERT
    // inside it ends only fill, and this test goes on to fail on its own later checks.
    const QString source = folder("dane");
    fill(source);
    // A new database for each test. The copy to it below succeeds because its register is still
    // empty; a filled one is refused, as the error test shows.
    const ServerSettings server = server_->newDatabase();
    const Outcome there = zefo(copy("--to-server", source, server));
    ASSERT_EQ(there.status, 0) << there.err.constData();
    // Only the start of the line is checked: the count 3, which is four added less one removed,
    // and the space after it. The rest of the output is free.
    EXPECT_TRUE(there.out.startsWith("skopiowano formularzy: 3 ")) << there.out.constData();

    const QString back = folder("z_serwera");
    const Outcome again = zefo(copy("--to-file", back, server));
    ASSERT_EQ(again.status, 0) << again.err.constData();
    EXPECT_TRUE(again.out.startsWith("skopiowano formularzy: 3 ")) << again.out.constData();
    // The folder written back from the server must dump to the same bytes as the folder filled
    // here. That covers the remark, the lock and the missing identifier 2.
    EXPECT_TRUE(sameBytes(fileDump(back), fileDump(source)));

    const Outcome list = zefo({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--data"), back});
    ASSERT_EQ(list.status, 0) << list.err.constData();
    // Entry 1 comes back with its remark and shows "zablokowany" in its lock column, and the next
    // line starts with 3. The removed identifier is not reused after the round trip.
    EXPECT_TRUE(list.out.startsWith("1\tPIT-37\tKowalski Jan\tzwrot przelewem\tzablokowany\n3\t")) << list.out.constData();
}

// What the options leave out, copy takes from the server the settings name; the register
// commands use that server while the settings choose it, and --data still names a folder.
TEST_F(CliRegisterCopy, TheSettingsNameTheServer)
{
    const QString source = folder("zrodlo"), empty = folder("pusty_folder");
    fill(source);
    const ServerSettings server = server_->newDatabase();
    {
        // The settings name this server without choosing it (false). The block ends this object
        // before the one that chooses the server is made.
        const SavedServerSettings named(server, false);
        ASSERT_TRUE(named.saved());
        // The copy gets no --host, --port, --database or --user, so it can only reach the new
        // database through the saved settings.
        const Outcome there = zefo({QStringLiteral("register"), QStringLiteral("copy"), QStringLiteral("--to-server"),
                                    QStringLiteral("--data"), source});
        ASSERT_EQ(there.status, 0) << there.err.constData();
    }
    const SavedServerSettings chosen(server, true);
    ASSERT_TRUE(chosen.saved());
    // With no --data and the server chosen, the list reads the server's register: three entries,
    // one line each.
    const Outcome list = zefo({QStringLiteral("register"), QStringLiteral("list")});
    ASSERT_EQ(list.status, 0) << list.err.constData();
    EXPECT_EQ(list.out.count('\n'), 3) << list.out.constData();
    // out is UTF-8 bytes, so the surname with a diacritic is compared in its UTF-8 form.
    EXPECT_TRUE(list.out.contains(QString::fromUtf8("Żak").toUtf8())) << list.out.constData();
    // An explicit --data makes the list read that folder even while the server is chosen. An empty
    // folder lists nothing and still exits 0.
    const Outcome local = zefo({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--data"), empty});
    ASSERT_EQ(local.status, 0) << local.err.constData();
    EXPECT_TRUE(local.out.isEmpty()) << local.out.constData();
}

TEST_F(CliRegisterCopy, ErrorsSayWhyOnOneLineAndCopyNothing)
{
    const QString filled = folder("pelny");
    fill(filled);
    const ServerSettings server = server_->newDatabase();
    // Filling the server first makes the second case find its register not empty.
    ASSERT_EQ(zefo(copy("--to-server", filled, server)).status, 0);
    const QString empty = folder("pusty");
    ServerSettings nowhere = server;
    // A host that is a path names a socket directory for PostgreSQL. Nothing listens in this one,
    // so the connection fails.
    nowhere.host = dir_.filePath(QStringLiteral("brak_serwera"));
    // A snapshot taken before any case runs, to show afterwards that no failed copy wrote into the
    // filled folder.
    const QByteArray filledBefore = fileDump(filled);

    const QString reg = QStringLiteral("register"), cp = QStringLiteral("copy");
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* message;
    };
    // Status 2 marks failures met while running, each on one line of stderr. Status 1 marks wrong
    // arguments, where stderr may hold more lines. The message only has to appear somewhere in
    // stderr.
    const Case cases[] = {
        {"the folder's register holds entries", copy("--to-file", filled, server), 2, "nie jest pusty"},
        {"the server's register holds entries", copy("--to-server", filled, server), 2, "nie jest pusty"},
        {"no server there", copy("--to-file", empty, nowhere), 2, "Nie można połączyć się z serwerem"},
        {"no register in the folder", copy("--to-server", empty, server), 2, "nie ma rejestru"},
        {"no data folder", copy("--to-file", dir_.filePath(QStringLiteral("brak")), server), 2, "brak"},
        {"no direction", {reg, cp, QStringLiteral("--database"), server.database}, 1, "--to-server albo --to-file"},
        {"both directions", copy("--to-server", empty, server) << QStringLiteral("--to-file"), 1, "nie oba"},
        {"no database", {reg, cp, QStringLiteral("--to-file"), QStringLiteral("--data"), empty}, 1, "--database"},
        {"a port that is no number", copy("--to-file", empty, server) << QStringLiteral("--port") << QStringLiteral("x"),
         1, "--port"},
        {"an argument too many", copy("--to-file", empty, server) << QStringLiteral("nadmiar"), 1, "argumentów"},
        {"copy's options to list", {reg, QStringLiteral("list"), QStringLiteral("--host"), server.host}, 1, "kopiowania"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = zefo(c.args);
        EXPECT_EQ(r.status, c.status);
        // No case may print anything on stdout, the copy count line included.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
        if (c.status == 2) { // one line, the reason
            EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
        }
    }
    // After every case, the filled folder is unchanged and the empty one still has no files,
    // hidden ones included. The missing folder "brak" was not created by the attempt to copy into
    // it.
    EXPECT_TRUE(sameBytes(fileDump(filled), filledBefore));
    EXPECT_EQ(QDir(empty).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("brak"))));
}

class StopServerAtExit : public ::testing::Environment {
public:
    // Runs once after all tests of the program and stops the shared test server that ServerTest's
    // databases come from.
    void TearDown() override { TestServer::stopShared(); }
};
// Initialising this static registers the environment before main runs tests, and googletest takes
// ownership of the object.
const auto* const kStopServer = ::testing::AddGlobalTestEnvironment(new StopServerAtExit);

} // namespace
