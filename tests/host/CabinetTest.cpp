// Cabinets of the data folder: what is packed and how (checked against the format and
// against other cabinet tools), and what a cabinet read back may and may not hold.

#include "CabinetMaker.h"

#include "host/archive/Cabinet.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace quarn::host::cabinet;
using quarn::test::makeCabinet;
using quarn::test::noise;
using quarn::test::readFile;
using quarn::test::runProgram;
using quarn::test::writeFile;
using Status = ReadResult::Status;

// Cabinet header fields are little-endian. Each byte is cast to quint8 first so a value above 0x7F
// is not sign-extended: bytes 0x34, 0x12 give 0x1234.
quint16 le16(const QByteArray& b, int at)
{
    return static_cast<quint16>(static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8);
}

// The low half comes from the first two bytes, the high half from the next two.
quint32 le32(const QByteArray& b, int at)
{
    return le16(b, at) | static_cast<quint32>(le16(b, at + 2)) << 16;
}

// The entries of a cabinet's file table (one folder, no reserved areas): name and attributes.
QList<QPair<QString, quint16>> fileTable(const QByteArray& cab)
{
    QList<QPair<QString, quint16>> entries;
    // Offset 16 of the header holds where the CFFILE entries begin.
    int at = static_cast<int>(le32(cab, 16)); // coffFiles
    // Offset 28 holds the number of files.
    for (int i = 0; i < le16(cab, 28); ++i) {
        // Each CFFILE entry has size (4), offset in folder (4), folder index (2), date (2) and
        // time (2) before the attributes, so they are at 14 and the name at 16.
        const quint16 attributes = le16(cab, at + 14);
        const int name = at + 16;
        // The name ends at a zero byte, and the next entry starts right after it.
        const int end = static_cast<int>(cab.indexOf('\0', name));
        entries.append({QString::fromUtf8(cab.mid(name, end - name)), attributes});
        at = end + 1;
    }
    return entries;
}

class CabinetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

TEST_F(CabinetTest, PackedDataFolderIsReadByCabextractWithTheSameBytes)
{
    // The trailing '/' lets file names be appended directly.
    const QString data = path(QStringLiteral("_dane/"));
    // A hidden file, an empty file, a large file mixing noise with a compressible run, and a name
    // outside ASCII, each an edge case for packing.
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral(".ukryty"), "ukryty\n"},
        {QStringLiteral("pusty"), {}},
        {QStringLiteral("zefo2000_rejestr.db"), noise(70000, 1) + QByteArray(120000, 'A')},
        {QString::fromUtf8("Żółć.txt"), "zażółć gęślą jaźń"},
    };
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(writeFile(data + name, bytes));
    ASSERT_TRUE(writeFile(data + QStringLiteral("podkatalog/plik.txt"), "nie do archiwum"));

    // Every file of the folder, by name; the subfolder is not taken.
    const QStringList list = folderFiles(data, QStringLiteral("*.*"));
    QStringList names;
    for (const QString& file : list)
        names << QFileInfo(file).fileName();
    EXPECT_EQ(names, (QStringList{QStringLiteral(".ukryty"), QStringLiteral("pusty"),
                                  QStringLiteral("zefo2000_rejestr.db"), QString::fromUtf8("Żółć.txt")}));

    QList<int> progress;
    QString error;
    const QString cab = path(QStringLiteral("zefo2000_dane.cab"));
    // One progress call per file, counting 0 to 3 for four files.
    ASSERT_TRUE(packFiles(list, cab, [&](int done) { progress << done; }, &error)) << error.toStdString();
    EXPECT_EQ(progress, (QList<int>{0, 1, 2, 3}));

    // One cabinet, set 0, one MSZIP folder, bare names in the list's order, none executable.
    const QByteArray bytes = readFile(cab);
    // 36 bytes of header plus one 8-byte folder entry are needed before the fields below can be
    // read.
    ASSERT_GT(bytes.size(), 44);
    EXPECT_TRUE(bytes.startsWith("MSCF"));
    EXPECT_EQ(le32(bytes, 8), static_cast<quint32>(bytes.size())); // cbCabinet
    EXPECT_EQ(le16(bytes, 26), 1);                                 // cFolders
    EXPECT_EQ(le16(bytes, 30), 0);                                 // flags: no previous, next or reserve
    EXPECT_EQ(le16(bytes, 32), 0);                                 // setID
    EXPECT_EQ(le16(bytes, 34), 0);                                 // iCabinet
    // The low four bits of the folder's typeCompress hold the method; 1 is MSZIP.
    EXPECT_EQ(le16(bytes, 36 + 6) & 0x0F, 1);                      // typeCompress: MSZIP
    const auto table = fileTable(bytes);
    ASSERT_EQ(table.size(), names.size());
    for (int i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].first, names[i]);
        // 0x40 is the attribute marking a file to run after unpacking.
        EXPECT_EQ(table[i].second & 0x40, 0) << "executable: " << names[i].toStdString();
    }

    // Another cabinet tool lists and unpacks it to the same bytes.
    QString output;
    ASSERT_EQ(runProgram(QStringLiteral("cabextract"), {QStringLiteral("-l"), cab}, &output), 0) << output.toStdString();
    for (const QString& name : names)
        EXPECT_TRUE(output.contains(name)) << output.toStdString();
    // The subfolder's file must not have been packed.
    EXPECT_FALSE(output.contains(QStringLiteral("plik.txt")));
    const QString out = path(QStringLiteral("rozpakowane/"));
    ASSERT_EQ(runProgram(QStringLiteral("cabextract"), {QStringLiteral("-q"), QStringLiteral("-d"), out, cab}, &output),
              0)
        << output.toStdString();
    for (const auto& [name, content] : files)
        EXPECT_EQ(readFile(out + name), content) << name.toStdString();
    // Exactly the packed files were unpacked and nothing else.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), files.size());

    // And this reader too.
    const ReadResult read = readCabinet(cab);
    ASSERT_EQ(read.status, Status::Read) << read.error.toStdString();
    ASSERT_EQ(read.files.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_EQ(read.files[i].name, names[i]);
        EXPECT_EQ(read.files[i].data, readFile(data + names[i]));
    }
}

TEST_F(CabinetTest, MaskTakesOnlyMatchingFiles)
{
    for (const char* name : {"a.db", "b.DB", "c.txt", "bez_kropki"})
        ASSERT_TRUE(writeFile(path(QString::fromLatin1(name)), "x"));
    const auto names = [&](const QString& mask) {
        QStringList result;
        for (const QString& file : folderFiles(dir_.path(), mask))
            result << QFileInfo(file).fileName();
        return result;
    };
    // Names are matched regardless of case, so "*.db" takes b.DB, and "*.*" also takes names
    // without a dot; results come sorted by name.
    EXPECT_EQ(names(QStringLiteral("*.*")), (QStringList{"a.db", "b.DB", "bez_kropki", "c.txt"}));
    EXPECT_EQ(names(QStringLiteral("*.db")), (QStringList{"a.db", "b.DB"}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(folderFiles(path(QStringLiteral("brak")), QStringLiteral("*.*")).isEmpty());
}

// Data that cannot be packed into one cabinet of at most 900 000 bytes is not packed:
// what was at the cabinet's place stays as it was.
TEST_F(CabinetTest, CabinetOfAtMost900000Bytes)
{
    const struct {
        qsizetype incompressible;
        bool fits;
    } cases[] = {{850000, true}, {950000, false}, {3 * 1024 * 1024, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.incompressible);
        const QString data = path(QStringLiteral("dane-%1/").arg(c.incompressible));
        ASSERT_TRUE(writeFile(data + QStringLiteral("duzy.bin"), noise(c.incompressible, 7)));
        const QString cab = path(QStringLiteral("archiwum-%1.cab").arg(c.incompressible));
        // Text standing in for an earlier archive, which a refused pack must leave as it is.
        ASSERT_TRUE(writeFile(cab, "poprzednie archiwum"));
        QString error;
        EXPECT_EQ(packFiles(folderFiles(data, QStringLiteral("*.*")), cab, {}, &error), c.fits);
        if (c.fits) {
            EXPECT_LE(QFileInfo(cab).size(), kMaxCabinetSize);
            EXPECT_EQ(readCabinet(cab).files.value(0).data, readFile(data + QStringLiteral("duzy.bin")));
        } else {
            // The error names the limit.
            EXPECT_TRUE(error.contains(QStringLiteral("900 000 bajtów"))) << error.toStdString();
            EXPECT_EQ(readFile(cab), "poprzednie archiwum");
        }
    }
}

TEST_F(CabinetTest, FileThatCannotBeReadFailsThePack)
{
    QString error;
    const QString cab = path(QStringLiteral("a.cab"));
    // A file that cannot be read fails the whole pack, and no cabinet is left behind.
    EXPECT_FALSE(packFiles({path(QStringLiteral("nie-ma.db"))}, cab, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nie-ma.db"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cab));
}

TEST_F(CabinetTest, CabinetsOfTheGcabToolAreRead)
{
    const QByteArray db = noise(40000, 3) + QByteArray(50000, '\0');
    ASSERT_TRUE(writeFile(path(QStringLiteral("src/zefo2000_rejestr.db")), db));
    ASSERT_TRUE(writeFile(path(QStringLiteral("src/notatki.txt")), "notatki"));
    // "-c" writes a stored cabinet and "-cz" a compressed one, so both kinds are read.
    for (const QStringList& options : {QStringList{QStringLiteral("-c")}, QStringList{QStringLiteral("-cz")}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const QString cab = path(QStringLiteral("gcab%1.cab").arg(options.first()));
        QString output;
        // "--nopath" stores bare names, which the reader requires.
        ASSERT_EQ(runProgram(QStringLiteral("gcab"),
                             options + QStringList{QStringLiteral("--nopath"), cab,
                                                   path(QStringLiteral("src/zefo2000_rejestr.db")),
                                                   path(QStringLiteral("src/notatki.txt"))},
                             &output),
                  0)
            << output.toStdString();
        const ReadResult read = readCabinet(cab);
        ASSERT_EQ(read.status, Status::Read) << read.error.toStdString();
        ASSERT_EQ(read.files.size(), 2);
        EXPECT_EQ(read.files[0].name, QStringLiteral("zefo2000_rejestr.db"));
        EXPECT_EQ(read.files[0].data, db);
        EXPECT_EQ(read.files[1].name, QStringLiteral("notatki.txt"));
        EXPECT_EQ(read.files[1].data, "notatki");
    }
}

TEST_F(CabinetTest, BareNames)
{
    const struct {
        const char* name;
        bool bare;
    } cases[] = {
        {"zefo2000_rejestr.db", true}, {".ukryty", true},     {"a..b", true},      {"Żółć.txt", true},
        {"", false},                   {".", false},          {"..", false},       {"../zly", false},
        {"..\\zly", false},            {"/etc/passwd", false}, {"\\zly", false},    {"C:zly", false},
        {"C:\\zly", false},            {"sub/plik", false},   {"sub\\plik", false}, {"zly\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isBareName(QString::fromUtf8(c.name)), c.bare) << c.name;
}

// A name that would lead out of the folder the cabinet is unpacked to makes the whole
// cabinet refused before anything is unpacked.
TEST_F(CabinetTest, HostileNamesRefuseTheWholeCabinet)
{
    for (const char* name : {"..\\zly.txt", "../zly.txt", "/tmp/zly.txt", "\\zly.txt", "C:\\zly.txt", "C:zly.txt",
                             "..", "podkatalog\\zly.txt", "a/../../zly.txt"}) {
        SCOPED_TRACE(name);
        // A good file comes first, so the refusal must cover the whole cabinet, not just the bad
        // entry.
        const QByteArray cab = makeCabinet({{"dobry.txt", "dobry"}, {name, "zly"}});
        ASSERT_FALSE(cab.isEmpty());
        // The default limit is used.
        const ReadResult read = readCabinetData(cab);
        EXPECT_EQ(read.status, Status::Unsafe);
        EXPECT_TRUE(read.files.isEmpty());
        // The name as stored (the tool keeps "/" as "\\"), so the user sees which file it was.
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(name).replace(QLatin1Char('/'), QLatin1Char('\\'))))
            << read.error.toStdString();
    }
}

TEST_F(CabinetTest, DamagedOrForeignInputIsNeverReadAsData)
{
    const QByteArray good =
        makeCabinet({{"zefo2000_rejestr.db", noise(60000, 5)}, {"drugi.txt", QByteArray(70000, 'z')}});
    ASSERT_GT(good.size(), 60000);
    QByteArray flipped = good;
    // XOR with 0x55 changes one byte in the middle of the compressed data.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 limit;
        Status status;
    } cases[] = {
        {"cut in the middle", good.left(good.size() / 2), kMaxUnpackedSize, Status::Failed},
        {"cut in the file table", good.left(50), kMaxUnpackedSize, Status::Failed},
        {"a byte changed", flipped, kMaxUnpackedSize, Status::Failed},
        {"files larger than allowed", good, 100000, Status::Failed},
        {"text", "To nie jest archiwum.", kMaxUnpackedSize, Status::NotCabinet},
        {"nothing", {}, kMaxUnpackedSize, Status::NotCabinet},
        {"no files", makeCabinet({}), kMaxUnpackedSize, Status::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult read = readCabinetData(c.bytes, c.limit);
        EXPECT_EQ(read.status, c.status);
        EXPECT_TRUE(read.files.isEmpty());
        EXPECT_FALSE(read.error.isEmpty());
    }
    // The unchanged cabinet reads, so the failures above come from the changes made to it.
    EXPECT_EQ(readCabinetData(good).status, Status::Read);
}

TEST_F(CabinetTest, MissingCabinetSaysWhich)
{
    const QString missing = path(QStringLiteral("zefo2000_dane.cab"));
    const ReadResult read = readCabinet(missing);
    EXPECT_EQ(read.status, Status::Failed);
    // The error names the missing cabinet's path so the user sees which file was wanted.
    EXPECT_TRUE(read.error.contains(missing)) << read.error.toStdString();
}

} // namespace
