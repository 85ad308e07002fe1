// The register shared with other programs, and registers this program did not make
// in its current layout: a register locked by another process, one without write
// permission, two processes creating one register, changes made by another process,
// a register of the first layout and one of a newer version.

#include "LockingProgram.h"
#include "StressContent.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

using quarn::formsdb::FormContent;
using quarn::formsdb::FormRegister;
using quarn::test::readFile;
using Failure = FormRegister::Failure;

// Each test gets its own temporary folder holding the register file; the helpers below write that
// file directly.
class TwoProgramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Set before any register in the test opens and removed afterwards, so the value does not
        // reach tests outside this fixture.
        qputenv("ZEFO_REGISTER_BUSY_MS", "200");
    }
    void TearDown() override { qunsetenv("ZEFO_REGISTER_BUSY_MS"); }

    // The register's file inside the test folder, used to compare its bytes and read it with
    // SQLite directly.
    QString file() const { return dir_.path() + QLatin1Char('/') + FormRegister::fileName(); }

    // Adds entries 0 to count-1 in a register that closes when this function returns, so each test
    // starts from a closed file.
    void store(int count)
    {
        FormRegister reg;
        ASSERT_TRUE(reg.open(dir_.path(), nullptr));
        for (int n = 0; n < count; ++n)
            ASSERT_TRUE(reg.add(stressContent(n)));
    }

    QTemporaryDir dir_;
};

TEST_F(TwoProgramsTest, LockedRegisterIsBusyNotDamaged)
{
    store(2);
    // Saved bytes let the test prove that the refused open wrote nothing.
    const QByteArray before = readFile(file());
    {
        // While other holds the file, an open fails as Busy and its message names the file; after
        // the block ends, the file is unchanged and a new open sees both entries.
        LockingProgram other(dir_.path());
        ASSERT_TRUE(other.locked());
        FormRegister reg;
        QString error;
        EXPECT_FALSE(reg.open(dir_.path(), &error));
        EXPECT_EQ(reg.failure(), Failure::Busy);
        EXPECT_TRUE(error.contains(file())) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("używany przez inny program"))) << error.toStdString();
    }
    EXPECT_EQ(readFile(file()), before);
    FormRegister reg;
    ASSERT_TRUE(reg.open(dir_.path(), nullptr));
    EXPECT_EQ(reg.items().size(), 2);
}

TEST_F(TwoProgramsTest, ChangesRefusedWhileAnotherProgramHoldsTheRegister)
{
    store(1);
    FormRegister reg;
    // Opened before the other program takes the lock, so each change below, not the open, meets
    // the busy file.
    ASSERT_TRUE(reg.open(dir_.path(), nullptr));
    const qint64 id = reg.items().first().id;
    LockingProgram other(dir_.path());
    ASSERT_TRUE(other.locked());

    // Each change is a named lambda returning success, so one loop checks all five for the same
    // Busy failure and the same message, which carries both the program's text and the database's
    // word "locked".
    const std::pair<const char*, std::function<bool(QString*)>> changes[] = {
        {"add", [&](QString* e) { return reg.add(stressContent(5), e).has_value(); }},
        {"update", [&](QString* e) { return reg.update(id, stressContent(6), e); }},
        {"remark", [&](QString* e) { return reg.setRemark(id, QStringLiteral("nowa uwaga"), e); }},
        {"lock", [&](QString* e) { return reg.setLock(id, QStringLiteral("xxx"), e); }},
        {"delete", [&](QString* e) { return reg.remove(id, e); }},
    };
    for (const auto& [what, change] : changes) {
        QString error;
        EXPECT_FALSE(change(&error)) << what;
        EXPECT_EQ(reg.failure(), Failure::Busy) << what;
        EXPECT_TRUE(error.contains(QStringLiteral("używany przez inny program"))) << what;
        EXPECT_TRUE(error.contains(QStringLiteral("locked"))) << what << ": the database's own words";
    }
    // After release nothing from the refused changes may show: one entry, no remark or lock, and
    // the values of entry 0.
    other.release();
    const auto items = reg.items();
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].remark.isEmpty());
    EXPECT_TRUE(items[0].lock.isEmpty());
    EXPECT_EQ(reg.load(id)->values, stressContent(0).values);
}

TEST_F(TwoProgramsTest, TwoProcessesCreatingOneNewRegisterBothSucceed)
{
    // Twelve rounds, each in a new folder that does not yet exist, so both processes, started
    // together with the argument "1", race to create the same register; both must exit 0 and
    // together leave 2 entries.
    for (int round = 0; round < 12; ++round) {
        const QString dir = dir_.filePath(QStringLiteral("nowy%1").arg(round));
        QProcess first, second;
        first.start(QStringLiteral(FORMSDB_STRESS), {dir, QStringLiteral("1")});
        second.start(QStringLiteral(FORMSDB_STRESS), {dir, QStringLiteral("1")});
        // 20 seconds per process; a hung run fails the test instead of blocking it.
        ASSERT_TRUE(first.waitForFinished(20000));
        ASSERT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(first.exitCode(), 0) << round << ": " << first.readAllStandardError().toStdString();
        EXPECT_EQ(second.exitCode(), 0) << round << ": " << second.readAllStandardError().toStdString();
        FormRegister reg;
        ASSERT_TRUE(reg.open(dir, nullptr));
        EXPECT_EQ(reg.items().size(), 2) << round;
    }
}

TEST_F(TwoProgramsTest, DataVersionMovesWithTheChangesOfOthersOnly)
{
    FormRegister reg;
    ASSERT_TRUE(reg.open(dir_.path(), nullptr));
    // Must be present at the start; it stays the same after this register's own add and must
    // change after another process adds an entry.
    const auto start = reg.dataVersion();
    ASSERT_TRUE(start);
    ASSERT_TRUE(reg.add(stressContent(1)));
    EXPECT_EQ(reg.dataVersion(), start); // our own change
    QProcess other;
    other.start(QStringLiteral(FORMSDB_STRESS), {dir_.path(), QStringLiteral("1")});
    ASSERT_TRUE(other.waitForFinished(20000));
    ASSERT_EQ(other.exitCode(), 0);
    EXPECT_NE(reg.dataVersion(), start);
    EXPECT_EQ(reg.items().size(), 2);
}

// A register as the first layout wrote it: the form's texts before the list's columns.
void makeFirstLayout(const QString& file, const QList<FormContent>& entries, int deletedAtEnd)
{
    // One table holding both the list's columns and the form's texts, marked with user_version 1.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, R"(
PRAGMA application_id=1514489423; PRAGMA user_version=1;
CREATE TABLE forms(
  id INTEGER PRIMARY KEY AUTOINCREMENT, form_name TEXT NOT NULL, description1 TEXT NOT NULL,
  description2 TEXT NOT NULL, description3 TEXT NOT NULL, form_values TEXT NOT NULL, comments TEXT NOT NULL,
  remark TEXT NOT NULL DEFAULT '', lock_marker TEXT NOT NULL DEFAULT '', created TEXT NOT NULL,
  changed TEXT NOT NULL);)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO forms(form_name, description1, description2, description3, form_values, "
                           "comments, remark, lock_marker, created, changed) VALUES(?,?,?,?,?,?,?,?,?,?)",
                       -1, &s, nullptr);
    int n = 0;
    for (const FormContent& c : entries) {
        // Ten texts bound in column order; entry n gets the remark "uwaga n", the lock "xxx" for
        // odd n such as n=1, and fixed creation and change times.
        const QByteArray texts[] = {c.formName.toUtf8(),  c.description1.toUtf8(), c.description2.toUtf8(),
                                    c.description3.toUtf8(), c.values.toUtf8(),  c.comments.toUtf8(),
                                    QStringLiteral("uwaga %1").arg(n).toUtf8(), n % 2 ? "xxx" : "",
                                    "2001-03-01T10:00:00.000Z", "2001-03-02T11:00:00.000Z"};
        for (int i = 0; i < 10; ++i)
            sqlite3_bind_text(s, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
        ++n;
    }
    sqlite3_finalize(s);
    // The last entries deleted: their identifiers must not come back.
    const QByteArray del = "DELETE FROM forms WHERE id > " + QByteArray::number(entries.size() - deletedAtEnd);
    // With 40 entries and 3 deleted, ids 38 to 40 go and 37 rows remain; AUTOINCREMENT keeps 40 as
    // the highest id used, so the next entry gets 41.
    sqlite3_exec(db, del.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A register as the second layout wrote it: the list's columns and the form's texts in
// two tables, without the NIP, the tax office, the time of printing and the entry
// corrected.
void makeSecondLayout(const QString& file, const QList<FormContent>& entries, int deletedAtEnd)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, R"(
PRAGMA application_id=1514489423; PRAGMA user_version=2;
CREATE TABLE forms(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  form_name TEXT NOT NULL,
  description1 TEXT NOT NULL,
  description2 TEXT NOT NULL,
  description3 TEXT NOT NULL,
  remark TEXT NOT NULL DEFAULT '',
  lock_marker TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL,
  changed TEXT NOT NULL
);
CREATE TABLE form_texts(
  id INTEGER PRIMARY KEY,
  form_values TEXT NOT NULL,
  comments TEXT NOT NULL
);)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_stmt* t = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO forms(form_name, description1, description2, description3, remark, "
                           "lock_marker, created, changed) VALUES(?,?,?,?,?,?,?,?)",
                       -1, &s, nullptr);
    // last_insert_rowid() is read when t is stepped, so each text row takes the id of the forms
    // row stepped just before it.
    sqlite3_prepare_v2(db, "INSERT INTO form_texts(id, form_values, comments) VALUES(last_insert_rowid(),?,?)", -1,
                       &t, nullptr);
    int n = 0;
    for (const FormContent& c : entries) {
        const QByteArray texts[] = {c.formName.toUtf8(), c.description1.toUtf8(), c.description2.toUtf8(),
                                    c.description3.toUtf8(), QStringLiteral("uwaga %1").arg(n).toUtf8(),
                                    n % 2 ? "xxx" : "", "2001-03-01T10:00:00.000Z", "2001-03-02T11:00:00.000Z"};
        for (int i = 0; i < 8; ++i)
            sqlite3_bind_text(s, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
        const QByteArray values = c.values.toUtf8(), comments = c.comments.toUtf8();
        sqlite3_bind_text(t, 1, values.constData(), int(values.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(t, 2, comments.constData(), int(comments.size()), SQLITE_TRANSIENT);
        // s must be stepped before t; the other order would give the text row the id of the
        // previous entry.
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        ASSERT_EQ(sqlite3_step(t), SQLITE_DONE);
        sqlite3_reset(s);
        sqlite3_reset(t);
        ++n;
    }
    sqlite3_finalize(s);
    sqlite3_finalize(t);
    // Both tables lose the same ids, so the join in rowsOf() still pairs every remaining row.
    const QByteArray del = "DELETE FROM form_texts WHERE id > " + QByteArray::number(entries.size() - deletedAtEnd) +
                           "; DELETE FROM forms WHERE id > " + QByteArray::number(entries.size() - deletedAtEnd);
    sqlite3_exec(db, del.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Every column of every row as stored, in a fixed order, from either layout.
QList<QByteArray> rowsOf(const QString& file, bool firstLayout)
{
    QList<QByteArray> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    // The second layout's columns are spread over two tables and joined on the shared id; the
    // current layout is read the same way.
    const QByteArray from = firstLayout ? "forms" : "forms JOIN form_texts USING(id)";
    sqlite3_prepare_v2(db, "SELECT id, form_name, description1, description2, description3, form_values, comments, "
                           "remark, lock_marker, created, changed FROM " + from + " ORDER BY id",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        QByteArray row;
        // Each of the 11 columns is written as its raw bytes, a 0x1F separator, SQLite's type code
        // and a 0x1E terminator, so equal lists mean equal values and equal storage types, e.g. an
        // empty text stays text and never becomes NULL.
        for (int c = 0; c < 11; ++c)
            row += QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c)) +
                   '\x1F' + QByteArray::number(sqlite3_column_type(s, c)) + '\x1E';
        rows.append(row);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

int userVersion(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
    const int v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
}

TEST_F(TwoProgramsTest, FirstLayoutIsMigratedKeepingEveryEntryByteForByte)
{
    QList<FormContent> entries;
    for (int n = 0; n < 40; ++n)
        entries.append(stressContent(n));
    // The edge cases: entry 3 holds a 70000-character text, entry 4 Polish letters, a no-break
    // space, a euro sign and control characters, and entry 5 an empty description1.
    entries[3].values = QString(70000, QLatin1Char('9')); // a text over many pages
    entries[4].comments = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ \u00A0\u20AC\r\n\t");
    entries[5].description1 = QString();
    makeFirstLayout(file(), entries, 3);
    const QList<QByteArray> before = rowsOf(file(), true);
    ASSERT_EQ(before.size(), 37);

    FormRegister reg;
    QString error;
    ASSERT_TRUE(reg.open(dir_.path(), &error)) << error.toStdString();
    EXPECT_EQ(userVersion(file()), FormRegister::schemaVersion());
    // After migration the same join must return identical bytes for all 37 rows, with ids,
    // remarks, locks and times kept.
    EXPECT_EQ(rowsOf(file(), false), before);
    const auto items = reg.items();
    ASSERT_EQ(items.size(), 37);
    EXPECT_EQ(items[1].remark, QStringLiteral("uwaga 1"));
    EXPECT_EQ(items[1].lock, QStringLiteral("xxx"));
    // Ids start at 1, so id 4 is entries[3], the long text.
    EXPECT_EQ(reg.load(4)->values, entries[3].values);
    EXPECT_EQ(*reg.add(stressContent(99)), 41); // not 38: the deleted identifiers stay used
}

TEST_F(TwoProgramsTest, SecondLayoutIsMigratedKeepingEveryEntryByteForByte)
{
    QList<FormContent> entries;
    for (int n = 0; n < 40; ++n)
        entries.append(stressContent(n));
    entries[3].values = QString(70000, QLatin1Char('9'));
    entries[4].comments = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ \u00A0\u20AC\r\n\t");
    entries[5].description1 = QString();
    makeSecondLayout(file(), entries, 3);
    const QList<QByteArray> before = rowsOf(file(), false);
    ASSERT_EQ(before.size(), 37);

    FormRegister reg;
    QString error;
    ASSERT_TRUE(reg.open(dir_.path(), &error)) << error.toStdString();
    EXPECT_EQ(userVersion(file()), FormRegister::schemaVersion());
    EXPECT_EQ(rowsOf(file(), false), before);
    const auto items = reg.items();
    ASSERT_EQ(items.size(), 37);
    for (const auto& item : items) {
        // The columns the second layout lacks come back empty, and no entry is marked as a
        // correction.
        EXPECT_TRUE(item.nip.isEmpty() && item.taxOffice.isEmpty() && item.printed.isEmpty()) << item.id;
        EXPECT_EQ(item.correctionOf, 0);
    }
    EXPECT_EQ(items[1].remark, QStringLiteral("uwaga 1"));
    EXPECT_EQ(items[1].lock, QStringLiteral("xxx"));
    EXPECT_EQ(items[1].created, QStringLiteral("2001-03-01T10:00:00.000Z"));
    EXPECT_EQ(reg.load(4)->values, entries[3].values);
    EXPECT_EQ(reg.load(5)->comments, entries[4].comments);
    // The migrated file must accept the new columns: printing time on id 2 and id 3 as a
    // correction of id 2.
    ASSERT_TRUE(reg.markPrinted(2));
    ASSERT_TRUE(reg.setCorrectionOf(3, 2));
    EXPECT_EQ(*reg.add(stressContent(99)), 41); // not 38: the deleted identifiers stay used
}

// A register of the second layout cut short is refused and left exactly as it was.
TEST_F(TwoProgramsTest, DamagedSecondLayoutIsRefusedUnchanged)
{
    makeSecondLayout(file(), {stressContent(0), stressContent(1)}, 0);
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Cutting 100 bytes off the end leaves a file that open must refuse as Damaged, writing
        // nothing, with user_version still 2, so no migration began.
        ASSERT_TRUE(f.resize(f.size() - 100));
    }
    const QByteArray before = readFile(file());
    FormRegister reg;
    QString error;
    EXPECT_FALSE(reg.open(dir_.path(), &error));
    EXPECT_EQ(reg.failure(), Failure::Damaged) << error.toStdString();
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(userVersion(file()), 2);
}

TEST_F(TwoProgramsTest, RegisterWithoutWritePermissionIsReadOnly)
{
    // A register of this layout, and ones of the older layouts, which are read as they are.
    for (const int layout : {0, 1, 2}) {
        // Each round deletes the file and builds it in one layout: 0 is written by this program, 1
        // and 2 by the helpers above.
        SCOPED_TRACE(layout == 0 ? "current layout" : layout == 1 ? "first layout" : "second layout");
        QFile::remove(file());
        if (layout == 1)
            makeFirstLayout(file(), {stressContent(0), stressContent(1)}, 0);
        else if (layout == 2)
            makeSecondLayout(file(), {stressContent(0), stressContent(1)}, 0);
        else
            store(2);
        const int version = userVersion(file());
        // Read permission only for everyone, so open must fall back to read-only and neither write
        // nor migrate the older layouts.
        ASSERT_TRUE(QFile::setPermissions(file(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = readFile(file());
        {
            FormRegister reg;
            QString error;
            ASSERT_TRUE(reg.open(dir_.path(), &error)) << error.toStdString();
            EXPECT_TRUE(reg.isReadOnly());
            ASSERT_EQ(reg.items().size(), 2);
            // The second entry, which was written from stressContent(1) in every layout.
            const qint64 id = reg.items()[1].id;
            EXPECT_EQ(reg.load(id)->values, stressContent(1).values);
            EXPECT_EQ(reg.load(id)->comments, stressContent(1).comments);
            EXPECT_EQ(reg.item(id)->description1, stressContent(1).description1);
            EXPECT_TRUE(reg.item(id)->printed.isEmpty());
            // Marking as printed is refused like the other changes below; only add is checked for
            // the ReadOnly failure and its message.
            EXPECT_FALSE(reg.markPrinted(id));

            EXPECT_FALSE(reg.add(stressContent(3), &error));
            EXPECT_EQ(reg.failure(), Failure::ReadOnly);
            EXPECT_TRUE(error.contains(QStringLiteral("tylko do odczytu"))) << error.toStdString();
            EXPECT_FALSE(reg.setRemark(id, QStringLiteral("x")));
            EXPECT_FALSE(reg.remove(id));
        }
        EXPECT_EQ(readFile(file()), before);
        EXPECT_EQ(userVersion(file()), version);
        // Write permission comes back at the end of each round.
        QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(TwoProgramsTest, RegisterOfANewerVersionIsRefusedAndLeftAlone)
{
    store(2);
    {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(file()).constData(), &db);
        // A user_version above the program's own makes open refuse the file as Newer, naming it,
        // and leave its bytes untouched.
        sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const QByteArray before = readFile(file());
    FormRegister reg;
    QString error;
    EXPECT_FALSE(reg.open(dir_.path(), &error));
    EXPECT_EQ(reg.failure(), Failure::Newer);
    EXPECT_TRUE(error.contains(QStringLiteral("nowszej wersji programu"))) << error.toStdString();
    EXPECT_TRUE(error.contains(file()));
    EXPECT_EQ(readFile(file()), before);
}

} // namespace
