// What the command line writes stays whole and private, and what it reads is checked
// before anything is stored: a full disk fails with its reason and leaves the old files
// byte for byte; a file that is not a Values text, or not in the encoding it is read
// in, is refused with its line; files the program makes are its user's alone.

#include "ZefoRun.h"
#include "host/Settings.h"
#include "platform/FolderHold.h"
#include "platform/Paths.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using quarn::test::binDir;
using quarn::test::FullDisk;
using quarn::test::Outcome;
using quarn::test::readFile;
using quarn::test::registerLibrary;
using quarn::test::runProgram;
using quarn::test::writeFile;
using quarn::test::zefo;

const QByteArray kReturn = "1=5260000123\r\n12=KOWALSKI\r\n13=JAN\r\n6=X\r\n44=48 000,00\r\n";

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

class CliFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("zefo_2000.so")));
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so")));
    }
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    Outcome list(const QString& data) const
    {
        return zefo({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--data"), data});
    }
    QTemporaryDir dir_;
};

// zefo archive onto a full disk: the older cabinet stays as it was and the status says
// the archive failed; restore likewise leaves the data folder and says why.
TEST_F(CliFiles, FullDiskFailsAndKeepsTheOldFiles)
{
    const QString data = path("dane"), out = path("archiwum");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(out));
    // Random bytes do not compress: the cabinet is larger than the room on the disk.
    ASSERT_TRUE(writeFile(data + QStringLiteral("/dane.bin"), randomBytes(20000, 1)));
    const QString cabinet = out + QStringLiteral("/zefo2000_dane.cab");
    const Outcome first = zefo({QStringLiteral("archive"), out, QStringLiteral("--data"), data});
    ASSERT_EQ(first.status, 0) << first.err.constData();
    const QByteArray older = readFile(cabinet);
    ASSERT_GT(older.size(), 8192);

    ASSERT_TRUE(writeFile(data + QStringLiteral("/dane.bin"), randomBytes(20000, 2)));
    Outcome archived;
    {
        FullDisk disk(4096);
        archived = zefo({QStringLiteral("archive"), out, QStringLiteral("--data"), data});
    }
    EXPECT_EQ(archived.status, 2);
    EXPECT_TRUE(archived.err.contains("Brak miejsca na dysku")) << archived.err.constData();
    EXPECT_EQ(readFile(cabinet), older);
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("zefo2000_dane.cab")});

    // A restore of that older cabinet with no room for its files.
    const QByteArray current = readFile(data + QStringLiteral("/dane.bin"));
    Outcome restored;
    {
        FullDisk disk(4096);
        restored = zefo({QStringLiteral("restore"), cabinet, QStringLiteral("--yes"), QStringLiteral("--data"), data});
    }
    EXPECT_EQ(restored.status, 2);
    EXPECT_TRUE(restored.err.contains("Brak miejsca na dysku")) << restored.err.constData();
    EXPECT_EQ(readFile(data + QStringLiteral("/dane.bin")), current);
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("dane.bin")});
}

// A cabinet whose register is damaged, or is only a file bearing its name, is refused
// before anything of the data folder is replaced.
TEST_F(CliFiles, RestoreChecksTheArchivesRegisterFirst)
{
    const QString bad = path("zle"), data = path("dane"), out = path("archiwum");
    for (const QString& d : {bad, data, out})
        ASSERT_TRUE(QDir().mkpath(d));
    ASSERT_TRUE(writeFile(bad + QStringLiteral("/zefo2000_rejestr.db"), "to nie jest rejestr\n"));
    const Outcome archived = zefo({QStringLiteral("archive"), out, QStringLiteral("--data"), bad});
    ASSERT_EQ(archived.status, 0) << archived.err.constData();
    EXPECT_TRUE(archived.err.contains("Uwaga") && archived.err.contains("uszkodzony")) << archived.err.constData();
    ASSERT_TRUE(writeFile(path("pit37.txt"), kReturn));
    ASSERT_EQ(zefo({QStringLiteral("register"), QStringLiteral("import"), QStringLiteral("PIT-37"), path("pit37.txt"),
                    QStringLiteral("--data"), data})
                  .status,
              0);
    const QByteArray before = readFile(data + QStringLiteral("/zefo2000_rejestr.db"));
    const Outcome restored = zefo({QStringLiteral("restore"), out + QStringLiteral("/zefo2000_dane.cab"),
                                   QStringLiteral("--yes"), QStringLiteral("--data"), data});
    EXPECT_EQ(restored.status, 2);
    EXPECT_TRUE(restored.err.contains("rejestr formularzy w archiwum")) << restored.err.constData();
    EXPECT_EQ(readFile(data + QStringLiteral("/zefo2000_rejestr.db")), before);
    EXPECT_EQ(list(data).out.count('\n'), 1);
}

// A data folder whose register a window program has open is not restored under it.
TEST_F(CliFiles, RestoreRefusesAFolderInUse)
{
    const QString data = path("dane"), out = path("archiwum");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(writeFile(data + QStringLiteral("/plik.txt"), "stary"));
    ASSERT_EQ(zefo({QStringLiteral("archive"), out, QStringLiteral("--data"), data}).status, 0);
    ASSERT_TRUE(writeFile(data + QStringLiteral("/plik.txt"), "nowszy"));
    const QStringList restore{QStringLiteral("restore"), out + QStringLiteral("/zefo2000_dane.cab"),
                              QStringLiteral("--yes"), QStringLiteral("--data"), data};
    {
        const quarn::FolderHold window(data);
        ASSERT_TRUE(window.held());
        const Outcome refused = zefo(restore);
        EXPECT_EQ(refused.status, 2);
        EXPECT_TRUE(refused.err.contains(QString::fromUtf8("używany").toUtf8())) << refused.err.constData();
        EXPECT_EQ(readFile(data + QStringLiteral("/plik.txt")), "nowszy");
    }
    const Outcome restored = zefo(restore);
    EXPECT_EQ(restored.status, 0) << restored.err.constData();
    EXPECT_EQ(readFile(data + QStringLiteral("/plik.txt")), "stary");
}

// With the register on a server, archive and restore of the data folder would miss or
// put back the wrong register: refused with the reason unless a folder is named.
TEST_F(CliFiles, ArchiveRefusesWhileTheRegisterIsOnAServer)
{
    const QString out = path("archiwum");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString beside = quarn::writableDir(binDir());
    const quarn::host::SettingsStores stores(false, beside);
    quarn::host::Settings settings = quarn::host::Settings::defaults(beside);
    stores.restoreMain(settings);
    const quarn::host::Settings saved = settings;
    settings.registerStorage = 1;
    ASSERT_TRUE(stores.saveMain(settings));
    const Outcome archived = zefo({QStringLiteral("archive"), out});
    const Outcome restored = zefo({QStringLiteral("restore"), out + QStringLiteral("/zefo2000_dane.cab"), QStringLiteral("--yes")});
    ASSERT_TRUE(stores.saveMain(saved));
    for (const Outcome& r : {archived, restored}) {
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains("na serwerze PostgreSQL")) << r.err.constData();
    }
    EXPECT_TRUE(QDir(out).isEmpty());
}

// regsvr with no room for the registry: it fails and the registry stays whole.
TEST_F(CliFiles, RegsvrOnAFullDiskKeepsTheRegistry)
{
    const QString registry = path("registry.ini");
    QString output;
    ASSERT_EQ(runProgram(binDir() + QStringLiteral("regsvr"), {binDir() + QStringLiteral("formsdb.so")}, &output,
                         {QStringLiteral("QUARN_REGISTRY=") + registry}),
              0)
        << output.toStdString();
    const QByteArray before = readFile(registry);
    ASSERT_GT(before.size(), 64);
    int status = 0;
    {
        FullDisk disk(32);
        status = runProgram(binDir() + QStringLiteral("regsvr"), {binDir() + QStringLiteral("zefo_2000.so")}, &output,
                            {QStringLiteral("QUARN_REGISTRY=") + registry});
    }
    EXPECT_NE(status, 0) << output.toStdString();
    EXPECT_EQ(readFile(registry), before);
}

// Input that is no Values text, or not in the encoding it is read in, is refused with
// its line before anything is computed or stored.
TEST_F(CliFiles, InputFilesAreCheckedBeforeAnythingIsStored)
{
    const QString data = path("dane");
    ASSERT_TRUE(QDir().mkpath(data));
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList options;
        const char* message; // empty: taken
    };
    const Case cases[] = {
        {"code page 1250 read as UTF-8", "1=5260000123\r\n12=\xa3\xb9" "czy\xf1ski\r\n", {}, "wiersz 2"},
        {"invalid UTF-8", "1=5260000123\r\n13=JAN\r\n12=Kowalski\xff\r\n", {}, "wiersz 3"},
        {"random bytes", randomBytes(200000, 3), {}, "wiersz"},
        {"a NUL in a text", QByteArray("12=KOWAL\0SKI\r\n", 14), {}, "NUL"},
        {"text that is no Values text", "To jest list, nie zeznanie.\nDrugi wiersz.\n", {}, "N=warto"},
        {"code page 1250 said so", "1=5260000123\r\n12=\xa3\xb9" "czy\xf1ski\r\n",
         {QStringLiteral("--input-encoding"), QStringLiteral("cp1250")}, ""},
    };
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(path("wejscie.txt"), c.bytes));
        const Outcome imported = zefo(QStringList{QStringLiteral("register"), QStringLiteral("import"),
                                                  QStringLiteral("PIT-37"), path("wejscie.txt"),
                                                  QStringLiteral("--data"), data} +
                                      c.options);
        const Outcome computed = zefo(QStringList{QStringLiteral("compute"), QStringLiteral("PIT-37"),
                                                  path("wejscie.txt"), QStringLiteral("--strict")} +
                                      c.options);
        if (*c.message) {
            EXPECT_EQ(imported.status, 2);
            EXPECT_TRUE(imported.err.contains(c.message)) << imported.err.constData();
            EXPECT_EQ(computed.status, 2);
            EXPECT_TRUE(computed.err.contains(c.message)) << computed.err.constData();
        } else {
            EXPECT_EQ(imported.status, 0) << imported.err.constData();
            EXPECT_EQ(computed.status, 0) << computed.err.constData();
            EXPECT_TRUE(computed.out.contains(QString::fromUtf8("12=Łączyński").toUtf8())) << computed.out.constData();
            ++stored;
        }
        EXPECT_EQ(list(data).out.count('\n'), stored) << list(data).out.constData();
    }
}

// A calculator whose scale file is missing or damaged would tax every return at 0,00:
// compute refuses to give such a result.
TEST_F(CliFiles, DamagedTaxScaleIsAFailureNotATaxOfZero)
{
    const QString calc = path("kalkulator/quarn_obliczenia.so");
    ASSERT_TRUE(QDir().mkpath(path("kalkulator")));
    ASSERT_TRUE(QFile::copy(binDir() + QStringLiteral("quarn_obliczenia.so"), calc));
    ASSERT_TRUE(writeFile(path("pit37.txt"), kReturn));
    struct Restore {
        ~Restore() { registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")); }
    } restore;
    ASSERT_TRUE(registerLibrary(calc));
    for (const QByteArray& scale : {QByteArray(), QByteArray("[SKALA_PODATKU_2000]\r\nILE=3\r\n1_OD=zero\r\n")}) {
        QFile::remove(path("kalkulator/podatek.ini"));
        if (!scale.isEmpty()) {
            ASSERT_TRUE(writeFile(path("kalkulator/podatek.ini"), scale));
        }
        const Outcome computed = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37"), path("pit37.txt")});
        EXPECT_EQ(computed.status, 2) << computed.out.constData();
        EXPECT_TRUE(computed.err.contains(path("kalkulator/podatek.ini").toUtf8())) << computed.err.constData();
        EXPECT_TRUE(computed.out.isEmpty());
    }
}

// The data folder and every file the program writes are private, whatever the umask.
TEST_F(CliFiles, WrittenFilesArePrivate)
{
    const QString data = path("dane"), out = path("archiwum");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(writeFile(path("pit37.txt"), kReturn));
    const mode_t old = ::umask(022);
    const Outcome imported = zefo({QStringLiteral("register"), QStringLiteral("import"), QStringLiteral("PIT-37"),
                                   path("pit37.txt"), QStringLiteral("--data"), data});
    const Outcome archived = zefo({QStringLiteral("archive"), out, QStringLiteral("--data"), data});
    const Outcome printed =
        zefo({QStringLiteral("print"), QStringLiteral("PIT-37"), path("pit37.txt"), QStringLiteral("-o"), path("z.pdf")});
    ::umask(old);
    ASSERT_EQ(imported.status, 0) << imported.err.constData();
    ASSERT_EQ(archived.status, 0) << archived.err.constData();
    ASSERT_EQ(printed.status, 0) << printed.err.constData();
    QStringList files{out + QStringLiteral("/zefo2000_dane.cab"), path("z.pdf")};
    for (const QString& name : QDir(data).entryList(QDir::Files | QDir::Hidden))
        files << data + QLatin1Char('/') + name;
    for (const QString& file : files) {
        struct stat st{};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        EXPECT_EQ(st.st_mode & 077, 0u) << file.toStdString();
    }
}

} // namespace
