// Names in a ledger directory: found in any letter case, confined to the directory;
// and the company settings file read through them.

#include "fixtures/LedgerFixture.h"

#include "import/ledger/FirmConfig.h"
#include "import/ledger/LedgerFolder.h"
#include "import/ledger/PolishLetters.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace quarn::ledger;
using quarn::test::writeFile;

// The directory holds upper-case names, a file inside a subdirectory, two files whose names differ
// only in letter case, and a directory named like a data file. Each case asks findLedgerEntry for
// one name, as a file or as a folder, and checks the status and the path.
TEST(LedgerFolder, NamesFoundWithoutRegardToCase)
{
    QTemporaryDir dir;
    // root ends in a separator, so every expected path is simply root followed by the entry name
    // found.
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(writeFile(root + QStringLiteral("SPISFIRM.DAT"), "a"));
    ASSERT_TRUE(writeFile(root + QStringLiteral("2000KPR.1"), "b"));
    ASSERT_TRUE(writeFile(root + QStringLiteral("FIRMA1/Firmatxt.ini"), "c"));
    ASSERT_TRUE(writeFile(root + QStringLiteral("twice.dat"), "lower"));
    ASSERT_TRUE(writeFile(root + QStringLiteral("TWICE.dat"), "upper"));
    // mkpath makes "folder.dat" a directory, so a lookup for it as a file must come back Missing
    // rather than Found.
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("folder.dat")));

    const struct {
        const char* name;
        bool folder;
        FoundEntry::Status status;
        // For a Missing entry the path is the asked name joined to root unchanged, e.g. "2000p5.8"
        // gives root + "2000p5.8".
        const char* found; // entry name found
    } cases[] = {
        {"spisfirm.dat", false, FoundEntry::Found, "SPISFIRM.DAT"},
        {"2000kpr.1", false, FoundEntry::Found, "2000KPR.1"},
        {"firma1", true, FoundEntry::Found, "FIRMA1"},
        {"firma1", false, FoundEntry::Missing, "firma1"},      // a folder is not a file
        {"folder.dat", false, FoundEntry::Missing, "folder.dat"},
        {"twice.DAT", false, FoundEntry::Found, "TWICE.dat"}, // the first in code-unit order
        {"2000p5.8", false, FoundEntry::Missing, "2000p5.8"},
        {"..", true, FoundEntry::Refused, ""},
        {"../../etc", true, FoundEntry::Refused, ""},
        {"/etc", true, FoundEntry::Refused, ""},
        {"FIRMA1/Firmatxt.ini", false, FoundEntry::Refused, ""},
        {"FIRMA1\\X", true, FoundEntry::Refused, ""},
        {"C:", true, FoundEntry::Refused, ""},
        {"", true, FoundEntry::Refused, ""},
        {".", true, FoundEntry::Refused, ""},
    };
    // The Refused cases cover parent references, absolute paths, names with either separator, a
    // drive prefix, the empty name and "."; no path is expected for them, so only the status is
    // checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FoundEntry e = findLedgerEntry(root, QString::fromLatin1(c.name), c.folder);
        EXPECT_EQ(e.status, c.status);
        if (c.status != FoundEntry::Refused) {
            EXPECT_EQ(e.path, root + QString::fromLatin1(c.found));
        }
    }
    // "TWICE.dat" comes before "twice.dat" in code-unit order because upper-case letters sort
    // first, so both lookups land on the file written with "upper".
    EXPECT_EQ(quarn::test::readFile(findLedgerEntry(root, QStringLiteral("TWICE.DAT")).path), "upper");
}

// Symbolic links inside root lead into another temporary directory, one to the directory and one
// to a file; both are refused even though the link names themselves lie inside root.
TEST(LedgerFolder, LinksOutOfTheDirectoryAreRefused)
{
    QTemporaryDir outside, dir;
    ASSERT_TRUE(writeFile(outside.filePath(QStringLiteral("secret.dat")), "x"));
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::link(outside.path(), root + QStringLiteral("FIRMA")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("secret.dat")), root + QStringLiteral("SPISFIRM.DAT")));
    EXPECT_EQ(findLedgerEntry(root, QStringLiteral("firma"), true).status, FoundEntry::Refused);
    EXPECT_EQ(findLedgerEntry(root, QStringLiteral("spisfirm.dat")).status, FoundEntry::Refused);
}

// withDirectorySeparator adds "/" only when it is missing, and an empty string becomes "/" alone.
TEST(LedgerFolder, DirectoriesKeepATrailingSeparator)
{
    EXPECT_EQ(withDirectorySeparator(QStringLiteral("/data/movax")), QStringLiteral("/data/movax/"));
    EXPECT_EQ(withDirectorySeparator(QStringLiteral("/data/movax/")), QStringLiteral("/data/movax/"));
    EXPECT_EQ(withDirectorySeparator(QString()), QStringLiteral("/"));
}

// Every code page row from 0 up to kLetterRowCount - 1 is tried with the same settings
// description, each in a fresh directory.
TEST(FirmConfig, ValuesInEveryCodePage)
{
    for (int cp = 0; cp < kLetterRowCount; ++cp) {
        SCOPED_TRACE(cp);
        QTemporaryDir dir;
        const QByteArray description = R"({"codePage": )" + QByteArray::number(cp) + R"(,
            "directories": {"FIRMA": {"settings": {"file": "FIRMATXT.INI", "sections": {
                "FIRMA": {"NIP": "123-456-78-90", "TYP": "1"},
                "OSOBA_FIZYCZNA": {"NAZWISKO": "Źdźbło", "IMIE1": "Łucja"},
                "ADRES_ZAMIESZKANIA": {"MIEJSCOWOSC": "Łódź"}}}}}})";
        ASSERT_TRUE(quarn::movax::test::writeLedger(dir.path(), description));
        FirmConfig config;
        config.setCodePage(cp);
        // The directory is named "FIRMA" while reads use "firma" and "nip", so the section and key
        // lookups disregard letter case.
        config.setDirectory(dir.filePath(QStringLiteral("FIRMA")));
        // The overstrike marks include "-", so there the NIP's dashes read as "Ż".
        EXPECT_EQ(config.read(QStringLiteral("firma"), QStringLiteral("nip")),
                  cp == kOverstrike ? QStringLiteral("123Ż456Ż78Ż90") : QStringLiteral("123-456-78-90"));
        // A section that is absent from the file reads as an empty string, not as an error.
        EXPECT_EQ(config.read(QStringLiteral("OSOBA_PRAWNA"), QStringLiteral("NAZWA_PELNA")), QString());
        // Names with Polish letters are compared only in these three rows; the other rows get no
        // expectation for them.
        if (cp == kMazovia || cp == kCp852 || cp == kWindows1250) {
            EXPECT_EQ(config.read(QStringLiteral("OSOBA_FIZYCZNA"), QStringLiteral("NAZWISKO")), QStringLiteral("Źdźbło"));
            EXPECT_EQ(config.read(QStringLiteral("OSOBA_FIZYCZNA"), QStringLiteral("IMIE1")), QStringLiteral("Łucja"));
            EXPECT_EQ(config.read(QStringLiteral("ADRES_ZAMIESZKANIA"), QStringLiteral("MIEJSCOWOSC")),
                      QStringLiteral("Łódź"));
        }
    }
}

// The first read finds no settings file and yields an empty string. A lower-case "firmatxt.ini"
// written afterwards is then read, giving "5", so a missing file is not remembered as empty.
TEST(FirmConfig, MissingFileReadsEmptyAndIsTriedAgain)
{
    QTemporaryDir dir;
    FirmConfig config;
    config.setDirectory(dir.path());
    EXPECT_EQ(config.read(QStringLiteral("FIRMA"), QStringLiteral("NIP")), QString());
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("firmatxt.ini")), "[FIRMA]\r\nNIP=5\r\n"));
    EXPECT_EQ(config.read(QStringLiteral("FIRMA"), QStringLiteral("NIP")), QStringLiteral("5"));
}

} // namespace
