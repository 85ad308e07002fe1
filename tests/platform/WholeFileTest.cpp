// Writing files whole: a full disk, a read-only folder or a link never cost the old
// file, and the failure is said in Polish with the path. Every file written is private.

#include "platform/IniFile.h"
#include "platform/PrivateFiles.h"
#include "platform/WholeFile.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

using quarn::test::FullDisk;
using quarn::test::readFile;
using quarn::test::writeFile;

// Gives the permission bits of the path itself, masked with 07777 so setuid, setgid and sticky
// bits are kept. lstat reports a link's own mode, not its target's. A failed lstat leaves st
// zeroed, so a missing path gives 0.
mode_t modeOf(const QString& path)
{
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // Hidden entries are listed too, so a temporary file left beside the target would show up.
    QStringList entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir_;
};

// Each writer that keeps a file of the program, against a disk with room for 64 bytes.
TEST_F(WholeFileTest, FullDiskLeavesTheOldFileAndSaysWhy)
{
    // 20000 bytes is far more than the 64 bytes the full disk leaves, so every writer must fail.
    const QByteArray large(20000, 'x');
    struct Writer {
        const char* name;
        // Takes the target path and an out-parameter for the error text, and returns whether the
        // file was written.
        std::function<bool(const QString& file, QString* error)> write;
    };
    const Writer writers[] = {
        {"writeFileWhole", [&](const QString& file, QString* error) { return quarn::writeFileWhole(file, large, error); }},
        {"IniFile::save",
         [&](const QString& file, QString* error) {
             quarn::IniFile ini(file, quarn::IniFile::Encoding::Utf8);
             ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QString::fromLatin1(large));
             return ini.save(error);
         }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString file = path("plik.ini");
        const QByteArray old = "[S]\nK=stara wartość, dłuższa niż to, co zmieści się na dysku po zapisie\n";
        ASSERT_TRUE(writeFile(file, old));
        QString error;
        bool written = true;
        {
            // The disk limit lives in an inner scope, so it is gone before the file is read back
            // and the folder listed.
            FullDisk disk(64);
            written = writer.write(file, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(readFile(file), old);
        EXPECT_EQ(error, QStringLiteral("Brak miejsca na dysku: ") + file);
        // Only the target remains: whatever a failed writer made beside it has been removed.
        EXPECT_EQ(entries(), QStringList{QStringLiteral("plik.ini")}) << "nothing left beside it";
    }
}

TEST_F(WholeFileTest, WrittenFilesArePrivateAndLinksStay)
{
    const QString real = path("prawdziwy.txt");
    ASSERT_TRUE(writeFile(real, "stary"));
    // The file starts as 0604, so the 0600 expected later shows that writing takes away others'
    // read access.
    ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::link(real, path("link.txt")));
    QString error;
    ASSERT_TRUE(quarn::writeFileWhole(path("link.txt"), "nowy", &error)) << error.toStdString();
    EXPECT_EQ(readFile(real), "nowy");
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(modeOf(real), mode_t(0600));
    // Empty contents still create a file, private and holding no bytes.
    ASSERT_TRUE(quarn::writeFileWhole(path("nowy.txt"), "", &error));
    EXPECT_EQ(modeOf(path("nowy.txt")), mode_t(0600));
    EXPECT_EQ(readFile(path("nowy.txt")), QByteArray());
}

TEST_F(WholeFileTest, MissingFolderIsSaidInPolish)
{
    QString error;
    const QString file = path("brak/plik.txt");
    // The folder "brak" does not exist, so the file cannot be created in it.
    EXPECT_FALSE(quarn::writeFileWhole(file, "x", &error));
    EXPECT_EQ(error, QStringLiteral("Nie ma takiego pliku ani folderu: ") + file);
}

TEST_F(WholeFileTest, SystemErrorsInPolish)
{
    const struct {
        int code;
        const char* start;
    } cases[] = {{ENOSPC, "Brak miejsca na dysku: "}, {EDQUOT, "Brak miejsca na dysku: "},
                 {EACCES, "Brak uprawnień do pliku: "}, {EROFS, "System plików tylko do odczytu: "},
                 {ETXTBSY, "Plik jest używany przez inny program: "}};
    // Each code's Polish reason comes first, followed by a colon, a space and the path.
    for (const auto& c : cases)
        EXPECT_EQ(quarn::systemErrorText(c.code, QStringLiteral("/x/y")), QString::fromUtf8(c.start) + "/x/y") << c.code;
}

// Folders and files of an earlier version open to others are closed once; links are
// not followed.
TEST_F(WholeFileTest, TighteningTakesOthersAccessAway)
{
    const QString data = path("_dane");
    ASSERT_TRUE(writeFile(data + QStringLiteral("/rejestr.db"), "r"));
    ASSERT_TRUE(writeFile(path("close.dat"), "c"));
    ASSERT_TRUE(writeFile(path("obcy.txt"), "o"));
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(data + QStringLiteral("/rejestr.db")).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path("close.dat")).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path("obcy.txt")).constData(), 0644), 0);
    // The link inside the folder points at obcy.txt, a file outside the list given to
    // tightenToPrivate.
    ASSERT_TRUE(QFile::link(path("obcy.txt"), data + QStringLiteral("/link.txt")));

    // The three entries changed are the folder, rejestr.db inside it and close.dat. The missing
    // "brak" and the link add nothing.
    const QStringList changed = quarn::tightenToPrivate({data, path("close.dat"), path("brak")});
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(modeOf(data), mode_t(0700));
    EXPECT_EQ(modeOf(data + QStringLiteral("/rejestr.db")), mode_t(0600));
    EXPECT_EQ(modeOf(path("close.dat")), mode_t(0600));
    // obcy.txt keeps 0644, because it is reached only through the link, which is not followed.
    EXPECT_EQ(modeOf(path("obcy.txt")), mode_t(0644)) << "reached only through a link";
    EXPECT_FALSE(quarn::tightenedNote(changed).isEmpty());
    // A second call finds everything already private and reports nothing changed.
    EXPECT_TRUE(quarn::tightenToPrivate({data, path("close.dat")}).isEmpty()) << "once only";
    // An empty list of changes gives no note at all.
    EXPECT_TRUE(quarn::tightenedNote({}).isEmpty());
}

} // namespace
