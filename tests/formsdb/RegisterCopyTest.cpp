// Copying a whole register between the data folder's file and a PostgreSQL server:
// there and back gives the same register byte for byte, the next identifier included;
// a copy that is refused or fails leaves its target as it was.
#include "RegisterDump.h"
#include "ServerTest.h"
#include "TestServer.h"
#include "formsdb/FormRegister.h"
#include "formsdb/RegisterCopy.h"
#include "formsdb/ServerRegister.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseCopy.h"
#include "platform/com/ComCreate.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sqlite3.h>

#include <functional>

namespace {

using quarn::formsdb::copyFileToServer;
using quarn::formsdb::copyServerToFile;
using quarn::formsdb::FormContent;
using quarn::formsdb::FormRegister;
using quarn::formsdb::RegisterStorage;
using quarn::formsdb::ServerRegister;
using quarn::formsdb::ServerSettings;
using quarn::test::fileDump;
using quarn::test::sameBytes;
using quarn::test::fileEntries;
using quarn::test::serverDump;
using quarn::test::serverEntries;
using quarn::test::serverExec;
using quarn::test::ServerTest;
using quarn::test::TestServer;

FormContent form(const char* name, const QString& surname, const QString& values, const QString& comments = {})
{
    return FormContent{QString::fromUtf8(name), surname, QStringLiteral("Łucja"), QStringLiteral("30.04.2001"),
                       values, comments, {}, {}};
}

bool fileExec(const QString& dataFolder, const char* sql)
{
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(QDir(dataFolder).filePath(FormRegister::fileName()));
    const bool done = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// A folder's files and the bytes of its register file.
QByteArray folderState(const QString& dataFolder)
{
    if (!QFileInfo(dataFolder).isDir())
        return "no folder";
    const QDir dir(dataFolder);
    return dir.entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(',')).toUtf8() + '\n' +
           quarn::test::readFile(dir.filePath(FormRegister::fileName()));
}

class RegisterCopyTest : public ServerTest {
protected:
    // A register as an office leaves it: remarks, lock markers, Polish letters, long
    // and empty texts, times changed after storing, and two deleted entries, one of
    // them the last, so the identifiers have a gap and the next one is not the
    // highest + 1. The identifier the register gives next.
    static qint64 fill(RegisterStorage& reg)
    {
        const QString longValues = QStringLiteral("5=2000\r\n") + QString(150000, QLatin1Char('7'));
        const qint64 a = *reg.add(form("PIT-37", QStringLiteral("Żółkiewska"), QStringLiteral("12=ŻÓŁKIEWSKA\r\n6=X\r\n"),
                                       QStringLiteral("&#&$12^uwaga&#&$")));
        const qint64 b = *reg.add(form("PIT-40", QStringLiteral("Kowalski"), longValues));
        const qint64 gap = *reg.add(form("PIT-28", QStringLiteral("Gęś"), QStringLiteral("'; DROP TABLE forms; --")));
        FormContent withOffice = form("PIT-36", QString(), QString(), QStringLiteral("?, $1 %1\t\r\n"));
        withOffice.nip = QStringLiteral("123-456-78-90");
        withOffice.taxOffice = QStringLiteral("Urząd Skarbowy Warszawa-Mokotów");
        const qint64 c = *reg.add(withOffice);
        const qint64 d = *reg.add(form("PIT-16A", QStringLiteral("Źdźbło"), QStringLiteral("1=1\r\n")));
        const qint64 last = *reg.add(form("PIT-37", QStringLiteral("Ostatni"), QStringLiteral("1=2\r\n")));
        reg.setRemark(a, QStringLiteral("Korekta – sprawdzić zaświadczenie"));
        reg.setLock(a, QStringLiteral("xxx"));
        reg.setLock(c, QStringLiteral("xxx"));
        reg.setRemark(d, QString(5000, QChar(0x0144)));
        reg.update(b, form("PIT-40", QStringLiteral("Kowalski"), longValues + QStringLiteral("\r\n44=1")));
        reg.markPrinted(b);
        reg.setCorrectionOf(d, a);
        reg.remove(gap);
        reg.remove(last);
        return last + 1;
    }

    static qint64 fill(const QString& dataFolder)
    {
        FormRegister reg;
        QString error;
        EXPECT_TRUE(reg.open(dataFolder, &error)) << error.toStdString();
        return fill(reg);
    }

    // A register of `entries` forms with every other identifier missing, written
    // whole; the entry numbered `odd` has the comment "boom".
    QString manyForms(const char* name, int entries, int odd = 0)
    {
        RegisterStorage::Contents contents;
        for (int n = 1; n <= entries; ++n) {
            const QString time = QStringLiteral("2001-04-%1T10:00:00.%2Z")
                                     .arg(n % 30 + 1, 2, 10, QLatin1Char('0'))
                                     .arg(n % 1000, 3, 10, QLatin1Char('0'));
            contents.entries.append({2 * n, form("PIT-37", QStringLiteral("Wiśniewski-%1").arg(n),
                                                 QStringLiteral("1=%1\r\n").arg(n),
                                                 n == odd ? QStringLiteral("boom") : QString()),
                                     QStringLiteral("uwaga %1").arg(n), n % 3 ? QString() : QStringLiteral("xxx"),
                                     time, time, {}, 0});
        }
        contents.nextId = 2 * entries + 7;
        const QString path = folder(name);
        FormRegister reg;
        QString error;
        EXPECT_TRUE(reg.open(path, &error) && reg.writeAll(contents, &error)) << error.toStdString();
        return path;
    }

    static std::optional<qint64> addTo(RegisterStorage& reg)
    {
        return reg.add(form("PIT-37", QStringLiteral("Nowy"), QStringLiteral("1=3\r\n")));
    }
    static std::optional<qint64> addToFile(const QString& dataFolder)
    {
        FormRegister reg;
        return reg.open(dataFolder, nullptr) ? addTo(reg) : std::nullopt;
    }
    static std::optional<qint64> addToServer(const ServerSettings& server)
    {
        ServerRegister reg;
        return reg.open(server, nullptr) ? addTo(reg) : std::nullopt;
    }

    // A copy of `entries` forms whose entry numbered `odd` the target refuses.
    void expectFailureUndone(int entries, int odd);

};

TEST_F(RegisterCopyTest, ToTheServerAndBackGivesTheSameRegisterByteForByte)
{
    const QString original = folder("oryginal");
    const qint64 next = fill(original);
    const ServerSettings server = server_->newDatabase();
    QString error;
    ASSERT_EQ(copyFileToServer(original, server, &error), 4) << error.toStdString();
    EXPECT_TRUE(sameBytes(serverEntries(server), fileEntries(original)));

    const QString back = folder("kopia");
    ASSERT_EQ(copyServerToFile(server, back, &error), 4) << error.toStdString();
    const QByteArray dump = fileDump(original);
    ASSERT_TRUE(dump.contains("Żółkiewska") && dump.contains("xxx")) << "the fixture is in the dump";
    EXPECT_TRUE(sameBytes(fileDump(back), dump));

    // The next form gets the identifier the original would have given, wherever it is stored.
    EXPECT_EQ(addToServer(server), next);
    EXPECT_EQ(addToFile(back), next);
    EXPECT_EQ(addToFile(original), next);
}

// More entries than two chunks of the copy hold, the last chunk and its last statement
// part full.
TEST_F(RegisterCopyTest, LargeRegisterThereAndBack)
{
    const int entries = 2 * int(RegisterStorage::kEntriesPerChunk) + 199;
    const QString original = manyForms("duzy", entries);
    const ServerSettings server = server_->newDatabase();
    QString error;
    ASSERT_EQ(copyFileToServer(original, server, &error), entries) << error.toStdString();
    EXPECT_TRUE(sameBytes(serverEntries(server), fileEntries(original)));
    const QString back = folder("duzy_kopia");
    ASSERT_EQ(copyServerToFile(server, back, &error), entries) << error.toStdString();
    EXPECT_TRUE(sameBytes(fileDump(back), fileDump(original)));
    EXPECT_EQ(addToServer(server), 2 * entries + 7);
}

// What a refused copy says, and that its target (and its source) stay as they were.
TEST_F(RegisterCopyTest, RefusalsLeaveTheTargetAsItWas)
{
    const QString filled = folder("pelny");
    fill(filled);
    const ServerSettings filledServer = server_->newDatabase();
    ASSERT_TRUE(copyFileToServer(filled, filledServer, nullptr));
    const ServerSettings busyServer = server_->newDatabase();
    ASSERT_TRUE(addToServer(busyServer));
    const QString busyFolder = folder("zajety");
    ASSERT_TRUE(addToFile(busyFolder));
    const QString emptyFolder = folder("pusty");
    const ServerSettings bareServer = server_->newDatabase(); // a database without tables
    ServerSettings unreachable = filledServer;
    unreachable.host = QStringLiteral("/nonexistent/socket/dir");
    const QString noFolder = dir_.filePath(QStringLiteral("nie_ma"));
    // The file keeps a NUL character in a text, which the server cannot keep (a register
    // written before texts were checked at the door).
    const QString withNul = folder("z_nul");
    ASSERT_TRUE(addToFile(withNul));
    {
        FormRegister reg;
        ASSERT_TRUE(reg.open(withNul, nullptr));
        ASSERT_TRUE(reg.add(form("PIT-37", QStringLiteral("Zero"), QStringLiteral("1=ab\r\n"))));
    }
    ASSERT_TRUE(fileExec(withNul, "UPDATE form_texts SET form_values = '1=a' || char(0) || 'b' || char(13, 10) "
                                  "WHERE id = (SELECT max(id) FROM form_texts)"));
    const ServerSettings emptyServer = server_->newDatabase();
    ASSERT_TRUE(ServerRegister().open(emptyServer, nullptr));

    struct Case {
        const char* name;
        std::function<std::optional<int>(QString*)> copy;
        std::function<QByteArray()> state;
        const char* says;
    };
    const Case cases[] = {
        {"the server's register holds entries", [&](QString* e) { return copyFileToServer(filled, busyServer, e); },
         [&] { return serverDump(busyServer) + folderState(filled); }, "nie jest pusty"},
        {"the folder's register holds entries", [&](QString* e) { return copyServerToFile(filledServer, busyFolder, e); },
         [&] { return folderState(busyFolder) + serverDump(filledServer); }, "nie jest pusty"},
        {"no server there, to the file", [&](QString* e) { return copyServerToFile(unreachable, emptyFolder, e); },
         [&] { return folderState(emptyFolder); }, "Nie można połączyć się z serwerem"},
        {"no server there, to the server", [&](QString* e) { return copyFileToServer(filled, unreachable, e); },
         [&] { return folderState(filled); }, "Nie można połączyć się z serwerem"},
        {"no register in the data folder", [&](QString* e) { return copyFileToServer(emptyFolder, bareServer, e); },
         [&] { return folderState(emptyFolder) + serverDump(bareServer); }, "nie ma rejestru formularzy"},
        {"a text the server cannot keep", [&](QString* e) { return copyFileToServer(withNul, emptyServer, e); },
         [&] { return serverDump(emptyServer); }, "znak NUL"},
        {"no data folder", [&](QString* e) { return copyServerToFile(filledServer, noFolder, e); },
         [&] { return folderState(noFolder); }, "nie istnieje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = c.state();
        QString error;
        EXPECT_FALSE(c.copy(&error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
        EXPECT_TRUE(sameBytes(c.state(), before));
    }
    EXPECT_EQ(serverDump(bareServer), "no tables");
    EXPECT_EQ(folderState(emptyFolder), "\n");
}

// An entry the target cannot take, after others it took: the whole copy is undone, in
// both directions.
void RegisterCopyTest::expectFailureUndone(int entries, int odd)
{
    const QString source = manyForms("zrodlo", entries, odd);
    const ServerSettings server = server_->newDatabase();
    ASSERT_TRUE(ServerRegister().open(server, nullptr));
    ASSERT_TRUE(serverExec(server, QStringLiteral(
        "CREATE FUNCTION boom() RETURNS trigger AS $$ BEGIN IF NEW.comments = 'boom' THEN RAISE EXCEPTION "
        "'boom'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; CREATE TRIGGER boom BEFORE INSERT ON form_texts "
        "FOR EACH ROW EXECUTE FUNCTION boom()")));
    const QByteArray serverBefore = serverDump(server);
    QString error;
    EXPECT_FALSE(copyFileToServer(source, server, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("boom"))) << error.toStdString();
    EXPECT_TRUE(sameBytes(serverDump(server), serverBefore));

    const ServerSettings clean = server_->newDatabase();
    ASSERT_EQ(copyFileToServer(source, clean, &error), entries) << error.toStdString();
    const QString target = folder("cel");
    ASSERT_TRUE(FormRegister().open(target, nullptr));
    ASSERT_TRUE(fileExec(target, "CREATE TRIGGER boom BEFORE INSERT ON form_texts WHEN NEW.comments = 'boom' "
                                 "BEGIN SELECT RAISE(ABORT, 'boom'); END"));
    const QByteArray fileBefore = fileDump(target);
    EXPECT_FALSE(copyServerToFile(clean, target, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("boom"))) << error.toStdString();
    EXPECT_TRUE(sameBytes(fileDump(target), fileBefore));
}

// In the second statement of rows the server gets.
TEST_F(RegisterCopyTest, FailureMidwayLeavesTheTargetEmpty)
{
    expectFailureUndone(450, 300);
}

// In the third chunk of entries read and written: the two before it were written in the
// same transaction, and go with it.
TEST_F(RegisterCopyTest, FailureInALaterChunkLeavesTheTargetEmpty)
{
    constexpr int kChunk = int(RegisterStorage::kEntriesPerChunk);
    expectFailureUndone(2 * kChunk + 100, 2 * kChunk + 50);
}

// A target emptied by deleting still never gives its old identifiers again: the copy's
// entries keep theirs, new entries go above both registers' identifiers.
TEST_F(RegisterCopyTest, EmptiedTargetKeepsItsHigherNextIdentifier)
{
    // Sources of one entry each: identifier 1, the next 2.
    const QString small = folder("maly");
    ASSERT_EQ(addToFile(small), 1);
    const ServerSettings smallServer = server_->newDatabase();
    ASSERT_EQ(addToServer(smallServer), 1);

    // Targets that gave the identifiers 1 to 3 and lost those entries again.
    auto giveAndDelete = [](RegisterStorage& reg) {
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(reg.remove(addTo(reg).value_or(0)));
    };
    const ServerSettings emptiedServer = server_->newDatabase();
    {
        ServerRegister reg;
        ASSERT_TRUE(reg.open(emptiedServer, nullptr));
        giveAndDelete(reg);
    }
    const QString emptiedFolder = folder("oprozniony");
    {
        FormRegister reg;
        ASSERT_TRUE(reg.open(emptiedFolder, nullptr));
        giveAndDelete(reg);
    }

    QString error;
    ASSERT_EQ(copyFileToServer(small, emptiedServer, &error), 1) << error.toStdString();
    ASSERT_EQ(copyServerToFile(smallServer, emptiedFolder, &error), 1) << error.toStdString();
    EXPECT_EQ(addToServer(emptiedServer), 4);
    EXPECT_EQ(addToFile(emptiedFolder), 4);
}

// Through the forms database component, as the command line copies: the copy's
// interface is the same object's as the register's, and both say why it failed.
TEST_F(RegisterCopyTest, TheComponentCopiesAndSaysWhy)
{
    ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("formsdb.so")));
    ComPtr<IFormsDatabaseCopy> copy;
    ASSERT_EQ(quarn::com::createInstance(CLSID_FormsDatabase, copy), S_OK);
    const QString source = folder("komponent");
    fill(source);
    const ServerSettings s = server_->newDatabase();
    int copied = -1;
    ASSERT_EQ(copy->CopyToServer(source, s.host, s.port, s.database, s.user, QString(), &copied), S_OK);
    EXPECT_EQ(copied, 4);
    EXPECT_EQ(copy->CopyToServer(source, s.host, s.port, s.database, s.user, QString(), nullptr), E_POINTER);

    const QString back = folder("komponent_kopia");
    ASSERT_EQ(copy->CopyToFile(s.host, s.port, s.database, s.user, QString(), back, &copied), S_OK);
    EXPECT_TRUE(sameBytes(fileDump(back), fileDump(source)));
    EXPECT_EQ(copy->CopyToFile(s.host, s.port, s.database, s.user, QString(), back, &copied), E_FAIL);
    EXPECT_EQ(copied, 0);
    QString why, same;
    ASSERT_EQ(copy->get_LastError(&why), S_OK);
    EXPECT_TRUE(why.contains(QStringLiteral("nie jest pusty"))) << why.toStdString();
    const ComPtr<IFormsDatabase> database = ComPtr<IUnknown>(copy.get()).as<IFormsDatabase>();
    ASSERT_TRUE(database);
    ASSERT_EQ(database->get_LastError(&same), S_OK);
    EXPECT_EQ(same, why);
    EXPECT_TRUE(database.as<IFormsDatabaseCopy>());
}

class StopServerAtExit : public ::testing::Environment {
public:
    void TearDown() override { TestServer::stopShared(); }
};
const auto* const kStopServer = ::testing::AddGlobalTestEnvironment(new StopServerAtExit);

} // namespace
