// The files of an archive put into the data folder: all of them or none, nothing left
// beside the folder, nothing written outside it.

#include "host/archive/DataFolderRestore.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using quarn::host::finishInterruptedRestore;
using quarn::host::InterruptedRestore;
using quarn::host::replaceFolderFiles;
using quarn::host::RestoreStep;
using quarn::host::cabinet::StoredFile;
using quarn::test::readFile;
using quarn::test::writeFile;

class DataFolderRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        data_ = dir_.filePath(QStringLiteral("_dane"));
    }

    // Every entry under the test's folder with its content ("<dir>" for folders).
    QMap<QString, QByteArray> everything() const
    {
        QMap<QString, QByteArray> all;
        QDir root(dir_.path());
        std::function<void(const QString&)> walk = [&](const QString& at) {
            for (const QFileInfo& info :
                 QDir(at).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                const QString key = root.relativeFilePath(info.absoluteFilePath());
                if (info.isDir()) {
                    all[key] = "<dir>";
                    walk(info.absoluteFilePath());
                } else {
                    all[key] = readFile(info.absoluteFilePath());
                }
            }
        };
        walk(dir_.path());
        return all;
    }

    QTemporaryDir dir_;
    QString data_;
};

TEST_F(DataFolderRestoreTest, ReplacesFilesOfTheSameNamesAndKeepsTheOthers)
{
    ASSERT_TRUE(writeFile(data_ + QStringLiteral("/zefo2000_rejestr.db"), "stary rejestr"));
    ASSERT_TRUE(writeFile(data_ + QStringLiteral("/inny.txt"), "zostaje"));
    ASSERT_TRUE(writeFile(data_ + QStringLiteral("/podkatalog/plik.txt"), "zostaje"));
    QList<int> progress;
    QString error;
    ASSERT_TRUE(replaceFolderFiles(data_,
                                   {{QStringLiteral("zefo2000_rejestr.db"), "nowy rejestr"},
                                    {QStringLiteral("nowy.txt"), "nowy"},
                                    {QStringLiteral("pusty"), {}}},
                                   [&](int done) { progress << done; }, &error))
        << error.toStdString();
    EXPECT_EQ(progress, (QList<int>{1, 2, 3}));
    const QMap<QString, QByteArray> expected = {
        {QStringLiteral("_dane"), "<dir>"},
        {QStringLiteral("_dane/zefo2000_rejestr.db"), "nowy rejestr"},
        {QStringLiteral("_dane/inny.txt"), "zostaje"},
        {QStringLiteral("_dane/nowy.txt"), "nowy"},
        {QStringLiteral("_dane/pusty"), ""},
        {QStringLiteral("_dane/podkatalog"), "<dir>"},
        {QStringLiteral("_dane/podkatalog/plik.txt"), "zostaje"},
    };
    EXPECT_EQ(everything(), expected); // no temporary folder left beside
}

TEST_F(DataFolderRestoreTest, MissingDataFolderIsCreated)
{
    QString error;
    ASSERT_TRUE(replaceFolderFiles(data_ + QStringLiteral("/"), {{QStringLiteral("a.db"), "a"}}, {}, &error))
        << error.toStdString();
    EXPECT_EQ(readFile(data_ + QStringLiteral("/a.db")), "a");
}

// A failure after some files were already in place puts back every one of them.
TEST_F(DataFolderRestoreTest, FailurePartWayLeavesTheFolderAsItWas)
{
    ASSERT_TRUE(writeFile(data_ + QStringLiteral("/a.db"), "stary a"));
    ASSERT_TRUE(writeFile(data_ + QStringLiteral("/b.txt"), "stary b"));
    ASSERT_TRUE(writeFile(data_ + QStringLiteral("/c/plik.txt"), "w podkatalogu c"));
    const auto before = everything();
    QString error;
    EXPECT_FALSE(replaceFolderFiles(data_,
                                    {{QStringLiteral("a.db"), "nowy a"},
                                     {QStringLiteral("nowy.txt"), "nowy"},
                                     {QStringLiteral("b.txt"), "nowy b"},
                                     {QStringLiteral("c"), "plik w miejsce podkatalogu"},
                                     {QStringLiteral("d.txt"), "nowy d"}},
                                    {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("bez zmian"))) << error.toStdString();
    EXPECT_EQ(everything(), before);
}

TEST_F(DataFolderRestoreTest, NamesLeadingOutOfTheFolderAreRefusedBeforeAnythingIsWritten)
{
    ASSERT_TRUE(writeFile(data_ + QStringLiteral("/a.db"), "stary a"));
    const auto before = everything();
    for (const char* name : {"../zly.txt", "..", "/tmp/zly.txt", "..\\zly.txt"}) {
        QString error;
        EXPECT_FALSE(replaceFolderFiles(data_, {{QStringLiteral("a.db"), "nowy"}, {QString::fromUtf8(name), "zly"}},
                                        {}, &error))
            << name;
        EXPECT_EQ(everything(), before) << name;
    }
}

// A data folder reached through a link: the temporary folders go beside the real one.
TEST_F(DataFolderRestoreTest, LinkedDataFolder)
{
    const QString real = dir_.filePath(QStringLiteral("prawdziwy"));
    ASSERT_TRUE(writeFile(real + QStringLiteral("/a.db"), "stary"));
    ASSERT_TRUE(QFile::link(real, data_));
    QString error;
    ASSERT_TRUE(replaceFolderFiles(data_, {{QStringLiteral("a.db"), "nowy"}}, {}, &error)) << error.toStdString();
    EXPECT_EQ(readFile(real + QStringLiteral("/a.db")), "nowy");
    EXPECT_TRUE(QFileInfo(data_).isSymLink());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("_dane"), QStringLiteral("prawdziwy")}));
}

// A restore killed after any of its steps: the next start finishes it, so the data
// folder holds every file of the archive and the files it did not name, never a mix
// and never a folder without its register.
TEST_F(DataFolderRestoreTest, KilledRestoreIsFinishedAtTheNextStart)
{
    const QList<StoredFile> archive{{QStringLiteral("a.db"), "nowy a"},
                                    {QStringLiteral("nowy.txt"), "nowy"},
                                    {QStringLiteral("b.txt"), "nowy b"}};
    // Steps: journal written, then per file (a.db and b.txt replace old ones) moved
    // aside and placed, then the journal removed: 1 + 2 + 1 + 2 + 1 = 7 kill points.
    for (int killAt = 1; killAt <= 7; ++killAt) {
        SCOPED_TRACE(killAt);
        QDir(dir_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir_.path()));
        ASSERT_TRUE(writeFile(data_ + QStringLiteral("/a.db"), "stary a"));
        ASSERT_TRUE(writeFile(data_ + QStringLiteral("/b.txt"), "stary b"));
        ASSERT_TRUE(writeFile(data_ + QStringLiteral("/inny.txt"), "zostaje"));

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int steps = 0;
            quarn::host::setRestoreStepSeam([&](RestoreStep) {
                if (++steps == killAt)
                    _exit(9); // as SIGKILL would: no destructor, nothing cleaned up
            });
            QString error;
            replaceFolderFiles(data_, archive, {}, &error);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 9) << "the restore ended before the kill point";

        QString note;
        const InterruptedRestore done = finishInterruptedRestore(data_, &note);
        EXPECT_EQ(done, killAt == 7 ? InterruptedRestore::None : InterruptedRestore::Finished) << note.toStdString();
        EXPECT_EQ(readFile(data_ + QStringLiteral("/a.db")), "nowy a");
        EXPECT_EQ(readFile(data_ + QStringLiteral("/b.txt")), "nowy b");
        EXPECT_EQ(readFile(data_ + QStringLiteral("/nowy.txt")), "nowy");
        EXPECT_EQ(readFile(data_ + QStringLiteral("/inny.txt")), "zostaje");
        EXPECT_EQ(QDir(data_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 4);
        EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("._dane.odtwarzanie"))));
        // A second look finds nothing left to do.
        EXPECT_EQ(finishInterruptedRestore(data_, &note), InterruptedRestore::None);
    }
}

// Each new backup keeps the one before it: two restores in a row cannot leave only a
// copy of what the first one put in; a failed backup puts the old one back.
TEST_F(DataFolderRestoreTest, BackupKeepsThePreviousOne)
{
    const QString backup = dir_.filePath(QStringLiteral("zefo2000_backup.cab"));
    const QString previous = dir_.filePath(QStringLiteral("zefo2000_backup_poprzedni.cab"));
    EXPECT_EQ(quarn::host::previousBackupPath(backup), previous);
    QString error;
    EXPECT_TRUE(quarn::host::setBackupAside(backup, &error)) << "no backup yet: nothing to keep";
    ASSERT_TRUE(writeFile(backup, "pierwsza"));
    ASSERT_TRUE(quarn::host::setBackupAside(backup, &error)) << error.toStdString();
    ASSERT_TRUE(writeFile(backup, "druga"));
    EXPECT_EQ(readFile(previous), "pierwsza");
    ASSERT_TRUE(quarn::host::setBackupAside(backup, &error)) << error.toStdString();
    EXPECT_EQ(readFile(previous), "druga");
    EXPECT_FALSE(QFileInfo::exists(backup));
    quarn::host::putBackupBack(backup); // the new backup failed
    EXPECT_EQ(readFile(backup), "druga");
    EXPECT_FALSE(QFileInfo::exists(previous));
}

// A journal that is not ours is reported and the folder left alone.
TEST_F(DataFolderRestoreTest, UnreadableJournalLeavesTheFolderAlone)
{
    ASSERT_TRUE(writeFile(data_ + QStringLiteral("/a.db"), "stary a"));
    ASSERT_TRUE(writeFile(dir_.filePath(QStringLiteral("._dane.odtwarzanie")),
                          "ZEFO2000 ODTWARZANIE 1\nstaging=/etc\nprevious=/tmp\nfile=passwd\n"));
    const auto before = everything();
    QString note;
    EXPECT_EQ(finishInterruptedRestore(data_, &note), InterruptedRestore::Failed);
    EXPECT_TRUE(note.contains(QStringLiteral("nieczytelny"))) << note.toStdString();
    EXPECT_EQ(everything(), before);
}

} // namespace
