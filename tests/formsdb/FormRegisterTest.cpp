/*
 * Tests of FormRegister, the SQLite-backed store of forms in a directory: opening, creating the
 * directory and file, adding, updating, removing, listing, locking and remarking entries, and
 * reading them back after reopening. Each test works in its own temporary directory, and file()
 * gives the path open() uses there, so a test can write over or damage that file first. Other
 * tests check that foreign or damaged files are refused and left byte for byte unchanged. They
 * also check that the three depths of checking find exactly the damage in the pages they read, and
 * that a stopped check is not reported as damage.
 */
#include "DamagedRegister.h"
#include "SampleContent.h"
#include "formsdb/FormRegister.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

using quarn::formsdb::FormRegister;
using quarn::test::readFile;
using quarn::test::sampleContent;
using quarn::test::writeFile;

class FormRegisterTest : public ::testing::Test {
protected:
    // The path is built from fileName(), so it always matches the file the register opens in dir_.
    QString file() const { return dir_.path() + QLatin1Char('/') + FormRegister::fileName(); }
    QTemporaryDir dir_;
};

TEST_F(FormRegisterTest, StoresListsAndReopensEntries)
{
    // The first register sits in its own scope and is destroyed before the reopen, so the later
    // checks see only what reached the file.
    qint64 first = 0, second = 0;
    {
        FormRegister reg;
        QString error;
        // The directory does not exist yet, and open creates it. The reopen below adds a trailing
        // slash and must still reach the same file.
        ASSERT_TRUE(reg.open(dir_.path() + QStringLiteral("/nowy/katalog"), &error)) << error.toStdString();
        EXPECT_TRUE(reg.items().isEmpty());
        // value_or(0) turns a failed add into 0, which ASSERT_GT then catches.
        first = reg.add(sampleContent(QStringLiteral("Kowalska"))).value_or(0);
        second = reg.add(sampleContent(QStringLiteral("Żółkiewski"))).value_or(0);
        ASSERT_GT(first, 0);
        // Identifiers grow in the order entries are added.
        ASSERT_GT(second, first);
        ASSERT_TRUE(reg.setRemark(second, QStringLiteral("Korekta")));
        ASSERT_TRUE(reg.setLock(first, QStringLiteral("xxx")));
    }
    FormRegister reg;
    ASSERT_TRUE(reg.open(dir_.path() + QStringLiteral("/nowy/katalog/"), nullptr));
    const auto items = reg.items();
    // Items list entries in identifier order, each with its description, lock, remark and form
    // name.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, first);
    EXPECT_EQ(items[0].description1, QStringLiteral("Kowalska"));
    EXPECT_EQ(items[0].lock, QStringLiteral("xxx"));
    EXPECT_EQ(items[1].description1, QStringLiteral("Żółkiewski"));
    EXPECT_EQ(items[1].formName, QStringLiteral("PIT-37"));
    EXPECT_EQ(items[1].remark, QStringLiteral("Korekta"));
    const auto loaded = reg.load(second);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->values, QStringLiteral("5=2000\r\n6=X\r\n"));
    EXPECT_EQ(loaded->comments, QStringLiteral("&#&$12^%1*uwaga&#&$"));
    EXPECT_EQ(loaded->description3, QStringLiteral("30.04.2001"));
}

TEST_F(FormRegisterTest, UpdateDeleteAndIdentifiersThatAreNeverReused)
{
    FormRegister reg;
    ASSERT_TRUE(reg.open(dir_.path(), nullptr));
    const qint64 a = *reg.add(sampleContent(QStringLiteral("A")));
    const qint64 b = *reg.add(sampleContent(QStringLiteral("B")));
    // times() gives a pair of creation and modification time. An update keeps the first and never
    // moves the second back.
    const auto created = reg.times(a);
    ASSERT_TRUE(reg.update(a, sampleContent(QStringLiteral("A2"), QStringLiteral("5=2000\r\n"))));
    EXPECT_EQ(reg.load(a)->values, QStringLiteral("5=2000\r\n"));
    EXPECT_EQ(reg.item(a)->description1, QStringLiteral("A2"));
    EXPECT_EQ(reg.times(a)->first, created->first);
    EXPECT_GE(reg.times(a)->second, created->second);

    ASSERT_TRUE(reg.remove(b));
    EXPECT_FALSE(reg.load(b));
    // A removed entry stays gone: a second remove, an update and a remark on it all return false.
    EXPECT_FALSE(reg.remove(b));
    EXPECT_FALSE(reg.update(b, sampleContent(QStringLiteral("B")))); // a deleted entry is not revived
    EXPECT_FALSE(reg.setRemark(b, QStringLiteral("x")));
    const qint64 c = *reg.add(sampleContent(QStringLiteral("C")));
    // c is larger than b, the last identifier handed out, so a removed identifier is not reused.
    EXPECT_GT(c, b); // an old identifier never names another form
}

TEST_F(FormRegisterTest, ClosedRegisterStoresNothing)
{
    FormRegister reg;
    // Before open and after close, every call fails or gives an empty result.
    EXPECT_FALSE(reg.add(sampleContent(QStringLiteral("A"))));
    EXPECT_FALSE(reg.load(1));
    EXPECT_TRUE(reg.items().isEmpty());
    ASSERT_TRUE(reg.open(dir_.path(), nullptr));
    reg.close();
    EXPECT_FALSE(reg.isOpen());
    EXPECT_FALSE(reg.add(sampleContent(QStringLiteral("A"))));
}

TEST_F(FormRegisterTest, ForeignOrDamagedFilesAreReportedAndLeftAlone)
{
    // Another program's SQLite database under our name.
    QTemporaryDir other;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(other.path() + QStringLiteral("/x.db")).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE t(a); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const QByteArray foreignDb = readFile(other.path() + QStringLiteral("/x.db"));

    // Our own register with entries, then a page of it overwritten.
    QByteArray damaged;
    {
        QTemporaryDir tmp;
        FormRegister reg;
        ASSERT_TRUE(reg.open(tmp.path(), nullptr));
        // Fifty entries with 2000-character texts make the file larger than three 4096-byte
        // blocks, so overwriting the third block lands inside the database.
        for (int i = 0; i < 50; ++i)
            reg.add(sampleContent(QStringLiteral("N%1").arg(i), QString(2000, QLatin1Char('7'))));
        reg.close();
        damaged = readFile(tmp.path() + QLatin1Char('/') + FormRegister::fileName());
        ASSERT_GT(damaged.size(), 3 * 4096);
        // Bytes 8192 to 12287 are replaced with a pattern derived from each position.
        for (int i = 4096 * 2; i < 4096 * 3; ++i)
            damaged[i] = static_cast<char>(0xA5 ^ i);
    }

    const std::pair<const char*, QByteArray> cases[] = {
        {"text file", QByteArray("[FORMS]\r\n1=abc\r\n")},
        {"random bytes", QByteArray(5000, '\x13')},
        {"database of another program", foreignDb},
        {"damaged register", damaged},
        {"truncated header", QByteArray("SQLite format 3\0", 16) + QByteArray(50, '\0')},
    };
    for (const auto& [what, bytes] : cases) {
        ASSERT_TRUE(writeFile(file(), bytes));
        FormRegister reg;
        QString error;
        // Each file must be refused with an error naming its path, stay unchanged and leave no
        // "-journal" file beside it.
        EXPECT_FALSE(reg.open(dir_.path(), &error)) << what;
        EXPECT_FALSE(reg.isOpen()) << what;
        EXPECT_TRUE(error.contains(file())) << what << ": " << error.toStdString();
        EXPECT_EQ(readFile(file()), bytes) << what << ": the file must stay untouched";
        EXPECT_FALSE(QFile::exists(file() + QStringLiteral("-journal"))) << what;
    }
}

// Opening reads through what the list reads (the list's table and the counter of
// identifiers), or for work on single entries nothing but the header; damage among the
// forms' texts is found by the check of the whole file, which every damage fails.
TEST_F(FormRegisterTest, EachCheckFindsTheDamageInThePagesItReads)
{
    using Check = FormRegister::OpenCheck;
    using Failure = FormRegister::Failure;
    struct Case {
        const char* table; // whose first page is overwritten; none: the register is whole
        bool listWhole;
    };
    // listWhole records whether an open at the List depth succeeds. Damage to forms or
    // sqlite_sequence breaks the list, while damage to form_texts is found only by the whole-file
    // check.
    const Case cases[] = {{nullptr, true}, {"forms", false}, {"sqlite_sequence", false}, {"form_texts", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table ? c.table : "whole");
        // The register is rebuilt for every case, so damage from one case never reaches the next.
        QFile::remove(file());
        ASSERT_TRUE(quarn::test::makeRegister(dir_.path(), 50));
        if (c.table) {
            ASSERT_TRUE(quarn::test::damageTable(file(), c.table));
        }
        const QByteArray before = readFile(file());
        const bool whole = c.table == nullptr;
        {
            FormRegister reg;
            QString error;
            EXPECT_EQ(reg.open(dir_.path(), &error, Check::List), c.listWhole) << error.toStdString();
            if (c.listWhole) {
                EXPECT_EQ(reg.items().size(), 50);
                // checkWhole can only be called on an open register, so it runs only when the List
                // open succeeded.
                EXPECT_EQ(reg.checkWhole(&error), whole);
            }
            // failure() reports the finding even when open itself failed.
            EXPECT_EQ(reg.failure(), whole ? Failure::None : Failure::Damaged);
            if (!whole) {
                EXPECT_TRUE(error.contains(file()) && error.contains(QStringLiteral("uszkodzony")))
                    << error.toStdString();
            }
        }
        {
            FormRegister reg;
            QString error;
            // An Entries open succeeds in every case. checkList and checkWhole then give the same
            // findings as the List open and the file check.
            ASSERT_TRUE(reg.open(dir_.path(), &error, Check::Entries)) << error.toStdString();
            EXPECT_EQ(reg.checkList(&error), c.listWhole);
            EXPECT_EQ(reg.checkWhole(&error), whole);
        }
        QString error;
        // checkFile is static and checks the file by path, with no open register.
        EXPECT_EQ(FormRegister::checkFile(file(), &error), whole ? Failure::None : Failure::Damaged);
        EXPECT_EQ(error.contains(file()), !whole) << error.toStdString();
        // The file is compared with the bytes read before either open, so the opens and all three
        // checks are covered.
        EXPECT_EQ(readFile(file()), before) << "a check never writes";
    }
}

// A check told to stop gives up without calling the register damaged.
TEST_F(FormRegisterTest, StoppedCheckIsNoFinding)
{
    // The stop is requested before the call, so the check gives up and returns Other instead of
    // None or Damaged.
    ASSERT_TRUE(quarn::test::makeRegister(dir_.path(), 200));
    FormRegister::CheckStop stop;
    stop.stop();
    QString error;
    EXPECT_EQ(FormRegister::checkFile(file(), &error, &stop), FormRegister::Failure::Other) << error.toStdString();
}

TEST_F(FormRegisterTest, EmptyFileBecomesANewRegister)
{
    // A zero-byte file under the register's name is opened as a new register, and adding to it
    // succeeds.
    ASSERT_TRUE(writeFile(file(), QByteArray()));
    FormRegister reg;
    QString error;
    ASSERT_TRUE(reg.open(dir_.path(), &error)) << error.toStdString();
    EXPECT_TRUE(reg.add(sampleContent(QStringLiteral("A"))));
}

TEST_F(FormRegisterTest, DirectoryInPlaceOfTheFileIsAnError)
{
    // A directory under the register's file name makes open fail with a non-empty error.
    QDir(dir_.path()).mkdir(FormRegister::fileName());
    FormRegister reg;
    QString error;
    EXPECT_FALSE(reg.open(dir_.path(), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
