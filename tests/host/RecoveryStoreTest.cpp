// The copies of the forms being filled, without windows: written whole and private,
// read back, held by the program writing them, dropped, and broken files set aside.

#include "host/recovery/RecoveryStore.h"
#include "tests/support/Files.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using namespace quarn::host;
using quarn::test::readFile;
using quarn::test::writeFile;

RecoveryCopy sampleCopy(const QString& taxpayer = QStringLiteral("Kowalski Jan"), int minutesAgo = 0)
{
    RecoveryCopy copy;
    copy.formName = QStringLiteral("PIT-37");
    copy.taxpayer = taxpayer;
    copy.time = QDateTime(QDate(2001, 4, 30), QTime(12, 34, 56, 789)).addSecs(-60 * minutesAgo);
    copy.entryId = QStringLiteral("12");
    // Line ends, quotes, Polish letters and the comment separators travel unchanged.
    copy.values = QStringLiteral("12=Kowalski\r\n13=Jan\r\n44=1 234,50\r\n30=\"ąćęłńóśźż\" \\ /\r\n");
    copy.comments = QStringLiteral("44=pierwsza&#&$druga^%1*");
    return copy;
}

// A copy's text with one field changed (or removed, given an undefined value).
QByteArray withField(const QByteArray& text, const QString& key, const QJsonValue& value)
{
    QJsonObject o = QJsonDocument::fromJson(text).object();
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    return QJsonDocument(o).toJson();
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

class RecoveryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(dataFolder())); // the register's folder is there
    }

    QString dataFolder() const { return dir_.path() + QStringLiteral("/_dane/"); }
    QString copiesFolder() const { return dataFolder() + QStringLiteral("odzysk/"); }
    QStringList filesLeft() const
    {
        return QDir(copiesFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir dir_;
    RecoveryStore store_{dir_.path() + QStringLiteral("/_dane/")};
};

TEST_F(RecoveryStoreTest, CopyIsWrittenPrivateAndReadBackAsItWas)
{
    EXPECT_EQ(store_.folder(), copiesFolder());
    RecoveryFile file = store_.newFile(QStringLiteral("PIT-37"));
    EXPECT_FALSE(QFileInfo::exists(file.path())) << "nothing is written before the first change";
    const RecoveryCopy copy = sampleCopy();
    QString error;
    ASSERT_TRUE(file.write(copy, &error)) << error.toStdString();
    EXPECT_TRUE(file.path().startsWith(copiesFolder()));
    EXPECT_TRUE(file.path().endsWith(QStringLiteral(".json")));
    EXPECT_EQ(modeOf(copiesFolder()), 0700u);
    EXPECT_EQ(modeOf(file.path()), 0600u);
    const std::optional<RecoveryCopy> back = readRecoveryCopy(readFile(file.path()), &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(*back, copy);

    // Written again after the next change: one file, the newer text.
    RecoveryCopy changed = copy;
    changed.values += QStringLiteral("45=10,00\r\n");
    ASSERT_TRUE(file.write(changed, &error)) << error.toStdString();
    EXPECT_EQ(readRecoveryCopy(readFile(file.path())), changed);
    EXPECT_EQ(filesLeft().filter(QStringLiteral(".json")).size(), 1);
}

// Only copies no running program writes are offered: those it let go, oldest first;
// a copy still held (here by this process's other file) is passed over.
TEST_F(RecoveryStoreTest, LeftCopiesAreThoseNoProgramHolds)
{
    RecoveryFile older = store_.newFile(QStringLiteral("PIT-40"));
    RecoveryFile newer = store_.newFile(QStringLiteral("PIT-37"));
    RecoveryFile open = store_.newFile(QStringLiteral("PIT-36"));
    ASSERT_TRUE(newer.write(sampleCopy(QStringLiteral("Nowak Anna"), 1)));
    ASSERT_TRUE(older.write(sampleCopy(QStringLiteral("Kowalski Jan"), 30)));
    ASSERT_TRUE(open.write(sampleCopy(QStringLiteral("Zięba Ewa"), 60)));
    newer.release();
    older.release();

    RecoveryStore::Left left = store_.takeLeft();
    EXPECT_TRUE(left.setAside.isEmpty());
    EXPECT_TRUE(left.failures.isEmpty());
    ASSERT_EQ(left.copies.size(), 2u);
    EXPECT_EQ(left.copies[0].copy.taxpayer, QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(left.copies[1].copy.taxpayer, QStringLiteral("Nowak Anna"));
    EXPECT_EQ(left.copies[0].file.path(), older.path());

    // While this start holds them, another start finds none of them.
    EXPECT_TRUE(store_.takeLeft().copies.empty());

    // Dropped: the copy and its lock go; let go: it is offered again.
    ASSERT_TRUE(left.copies[0].file.drop());
    EXPECT_FALSE(QFileInfo::exists(older.path()));
    left.copies[1].file.release();
    const RecoveryStore::Left again = store_.takeLeft();
    ASSERT_EQ(again.copies.size(), 1u);
    EXPECT_EQ(again.copies[0].copy.taxpayer, QStringLiteral("Nowak Anna"));
}

TEST_F(RecoveryStoreTest, DropRemovesEverythingOfTheCopy)
{
    RecoveryFile file = store_.newFile(QStringLiteral("PIT-37"));
    EXPECT_TRUE(file.drop()) << "a copy never written is dropped without a word";
    ASSERT_TRUE(file.write(sampleCopy()));
    ASSERT_TRUE(file.drop());
    EXPECT_EQ(filesLeft(), QStringList());
}

// Broken files are set aside under their name + ".uszkodzony", byte for byte, and said;
// the good copy beside them is still offered.
TEST_F(RecoveryStoreTest, BrokenCopiesAreSetAsideNotReadNorDeleted)
{
    const QByteArray good = recoveryCopyText(sampleCopy());
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut short", good.left(good.size() / 2)},
        {"empty", QByteArray()},
        {"garbage", QByteArray::fromHex("00fffe20676172626167652001024b")},
        {"another JSON", QByteArray("{\"a\": 1}")},
        {"a list", QByteArray("[1, 2, 3]")},
        {"not ours", withField(good, QStringLiteral("zefo2000"), QJsonValue::Undefined)},
        {"no Values", withField(good, QStringLiteral("Values"), QJsonValue::Undefined)},
        {"Values not a text", withField(good, QStringLiteral("Values"), 5)},
        {"no Comments", withField(good, QStringLiteral("Comments"), QJsonValue::Undefined)},
        {"no form name", withField(good, QStringLiteral("formularz"), QStringLiteral("  "))},
        {"bad time", withField(good, QStringLiteral("czas"), QStringLiteral("2001-13-45T10:00:00Z"))},
        {"too long", good + QByteArray(kRecoveryMaxBytes, ' ')},
    };
    ASSERT_TRUE(QDir().mkpath(copiesFolder()));
    RecoveryFile keep = store_.newFile(QStringLiteral("PIT-37"));
    ASSERT_TRUE(keep.write(sampleCopy()));
    keep.release();
    int n = 0;
    for (const auto& c : cases)
        ASSERT_TRUE(writeFile(copiesFolder() + QStringLiteral("zly-%1.json").arg(++n), c.bytes)) << c.name;

    const RecoveryStore::Left left = store_.takeLeft();
    ASSERT_EQ(left.copies.size(), 1u);
    EXPECT_EQ(left.copies[0].copy, sampleCopy());
    EXPECT_TRUE(left.failures.isEmpty()) << left.failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(left.setAside.size(), static_cast<qsizetype>(std::size(cases)));
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = copiesFolder() + QStringLiteral("zly-%1.json").arg(++n);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(readFile(path + QStringLiteral(".uszkodzony")), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(copiesFolder() + QStringLiteral("zly-%1.lock").arg(n)));
        EXPECT_EQ(left.setAside.filter(path + QStringLiteral(".uszkodzony (")).size(), 1)
            << left.setAside.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(readRecoveryCopy(c.bytes));
    }
    // Set aside once: the next start has nothing more to say about them.
    EXPECT_TRUE(store_.takeLeft().setAside.isEmpty());
}

// A file set aside before keeps its name: the next broken one of that name gets a number.
TEST_F(RecoveryStoreTest, SettingAsideNeverReplacesAFileSetAsideBefore)
{
    ASSERT_TRUE(writeFile(copiesFolder() + QStringLiteral("a.json.uszkodzony"), "first"));
    ASSERT_TRUE(writeFile(copiesFolder() + QStringLiteral("a.json"), "second"));
    const RecoveryStore::Left left = store_.takeLeft();
    ASSERT_EQ(left.setAside.size(), 1);
    EXPECT_EQ(readFile(copiesFolder() + QStringLiteral("a.json.uszkodzony")), QByteArray("first"));
    EXPECT_EQ(readFile(copiesFolder() + QStringLiteral("a.json.uszkodzony.2")), QByteArray("second"));
}

// What a kill during a write leaves (its hidden new file, or a lock whose first copy
// was never written whole) is cleared once nobody holds it; a held copy's is not.
TEST_F(RecoveryStoreTest, LeftoversOfACutWriteAreCleared)
{
    RecoveryFile held = store_.newFile(QStringLiteral("PIT-37"));
    ASSERT_TRUE(held.write(sampleCopy()));
    const QString heldName = QFileInfo(held.path()).fileName();
    const QString heldScrap = QStringLiteral(".%1.zapis-99999-0").arg(heldName);
    ASSERT_TRUE(writeFile(copiesFolder() + heldScrap, "half"));

    RecoveryFile left1 = store_.newFile(QStringLiteral("PIT-40"));
    ASSERT_TRUE(left1.write(sampleCopy()));
    left1.release();
    const QString leftScrap = QStringLiteral(".%1.zapis-99999-0").arg(QFileInfo(left1.path()).fileName());
    ASSERT_TRUE(writeFile(copiesFolder() + leftScrap, "half"));
    ASSERT_TRUE(writeFile(copiesFolder() + QStringLiteral("sierota.lock"), ""));
    ASSERT_TRUE(writeFile(copiesFolder() + QStringLiteral(".sierota.json.zapis-99999-0"), "half"));

    RecoveryStore::Left left = store_.takeLeft();
    ASSERT_EQ(left.copies.size(), 1u);
    const QStringList files = filesLeft();
    EXPECT_TRUE(files.contains(heldScrap));
    EXPECT_FALSE(files.contains(leftScrap));
    EXPECT_FALSE(files.contains(QStringLiteral("sierota.lock")));
    EXPECT_FALSE(files.contains(QStringLiteral(".sierota.json.zapis-99999-0")));
    EXPECT_TRUE(files.contains(heldName));
}

// A copy that cannot be written says why, with the path, and the copy of before stays.
TEST_F(RecoveryStoreTest, FailedWriteSaysWhyAndKeepsTheCopyOfBefore)
{
    RecoveryFile file = store_.newFile(QStringLiteral("PIT-37"));
    ASSERT_TRUE(file.write(sampleCopy()));
    const QByteArray before = readFile(file.path());
    RecoveryCopy bigger = sampleCopy();
    bigger.values += QString(4096, QLatin1Char('x'));
    QString error;
    {
        quarn::test::FullDisk full(before.size() + 16);
        EXPECT_FALSE(file.write(bigger, &error));
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("Brak miejsca na dysku: "))) << error.toStdString();
    EXPECT_EQ(readFile(file.path()), before);

    // No data folder to write into at all.
    RecoveryStore nowhere(dir_.path() + QStringLiteral("/brak/_dane/"));
    RecoveryFile lost = nowhere.newFile(QStringLiteral("PIT-37"));
    error.clear();
    EXPECT_FALSE(lost.write(sampleCopy(), &error));
    EXPECT_TRUE(error.contains(dir_.path() + QStringLiteral("/brak/_dane/odzysk"))) << error.toStdString();
}

TEST_F(RecoveryStoreTest, NoFolderNoCopies)
{
    const RecoveryStore::Left left = store_.takeLeft();
    EXPECT_TRUE(left.copies.empty());
    EXPECT_TRUE(left.setAside.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copiesFolder())) << "looking makes no folder";
}

} // namespace
