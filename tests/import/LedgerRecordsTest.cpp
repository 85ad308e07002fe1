// The ledger's records read at their offsets from bytes placed by hand, and the files
// they come in: missing, truncated, damaged.

#include "import/ledger/LedgerError.h"
#include "import/ledger/LedgerRecords.h"
#include "import/ledger/PolishLetters.h"
#include "import/ledger/RecordFile.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>

#include <bit>
#include <functional>
#include <limits>

namespace {

using namespace quarn::ledger;

// kFile is the file name given to every RecordView, and the damaged-record test expects it to
// appear in each error message.
const QString kFile = QStringLiteral("test.dat");

// Writes a length-prefixed text: one length byte at `at`, then the characters. For example,
// text(r, 32, "LAKA") sets r[32] to 4 and fills r[33..36].
void text(QByteArray& r, qsizetype at, const QByteArray& chars)
{
    r[at] = static_cast<char>(chars.size());
    r.replace(at + 1, chars.size(), chars);
}

void amount(QByteArray& r, qsizetype at, double v)
{
    // Amounts are 8-byte doubles stored little-endian; bit_cast carries the exact bit pattern into
    // the integer that is written.
    qToLittleEndian(std::bit_cast<quint64>(v), r.data() + at);
}

// One series is twelve monthly amounts, 8 bytes each, 96 bytes in all. Each month gets perMonth,
// so seriesSum gives 12 × perMonth.
void series(QByteArray& r, qsizetype at, double perMonth)
{
    for (int m = 0; m < 12; ++m)
        amount(r, at + 8 * m, perMonth);
}

TEST(LedgerRecords, FirmListFieldsConvertedFromTheCodePage)
{
    QByteArray r(kFirmListRecordSize, '\0');
    text(r, 0, "\x9C\x86ka sp. z o.o.");
    text(r, 32, "LAKA");
    // The subdirectory text takes its length byte at 32 and at most 8 characters at 33..40, so the
    // byte at 41 must not leak into the field.
    r[41] = 'x'; // not read
    // RecordView takes the record bytes, the file name for messages and the record index.
    const FirmListRecord f = readFirmListRecord(RecordView(r, kFile, 0), kMazovia);
    EXPECT_EQ(f.name, QStringLiteral("Łąka sp. z o.o."));
    EXPECT_EQ(f.subdirectory, QStringLiteral("LAKA"));
}

TEST(LedgerRecords, Pit5FieldsAtTheirOffsets)
{
    QByteArray r(kPit5RecordSize, '\0');
    text(r, 16, "US Warszawa-Mokot\xA2w");
    text(r, 87, "123-45-67-890");
    text(r, 113, "\xA1\xA2\x92\x8D");
    text(r, 145, "Jan");
    text(r, 168, "Maria");
    // Birth date layout: day byte at 237, month byte at 238, and the year as a little-endian
    // 16-bit value at 239.
    r[237] = 5;
    r[238] = 11;
    qToLittleEndian<quint16>(1965, r.data() + 239);
    text(r, 282 + 0, "warszawski");
    text(r, 282 + 19, "mazowieckie");
    text(r, 282 + 42, "Gmina");
    text(r, 282 + 69, "Dluga");
    text(r, 282 + 100, "12a");
    text(r, 282 + 108, "7");
    text(r, 282 + 116, "Warszawa");
    text(r, 282 + 143, "00-950");
    text(r, 282 + 150, "Warszawa 1");
    text(r, 282 + 196, "Polska");
    // Activity blocks start at 1557 and are 288 bytes apart, which is three 96-byte series.
    // Revenue is taken from the second series and costs from the third; activity 10 sits at 1557 +
    // 288 × 9.
    series(r, 1557 + 96, 100);                // activity 1 revenue
    series(r, 1557 + 192, 10);                // activity 1 costs
    series(r, 1557 + 288 * 9 + 96, 1);        // activity 10 revenue
    // The first series is filled with 99999 only to show it is ignored: the expected revenue sum
    // of activity 1 is 1200, not more.
    series(r, 1557 + 0, 99999);               // the first series is not read
    // Rental blocks start at 5196 with the same 288-byte stride; index 10 is the eleventh block.
    series(r, 5196 + 288 * 10 + 96, 50);      // rental 11 revenue
    series(r, 5196 + 288 * 10 + 192, 5);      // rental 11 costs
    // These three series read as social contributions, health contribution and advances, summing
    // to 12 × 2 = 24, 12 × 3 = 36 and 12 × 4 = 48.
    series(r, 13822, 2);
    series(r, 17153, 3);
    series(r, 17345, 4);
    // The text2 fields come from their own tables: activities at 556 with a stride of 103 and
    // field offset 37, rentals at 4437 with a stride of 69 and offset 32, the further blocks at
    // 8364 with a stride of 190 and offset 95.
    text(r, 556 + 103 * 9 + 37, "handel");
    text(r, 4437 + 69 * 10 + 32, "lokal");
    text(r, 8364 + 190 * 6 + 95, "dalej");

    const Pit5Record p = readPit5Record(RecordView(r, kFile, 0), kMazovia);
    EXPECT_EQ(p.urzad, QStringLiteral("US Warszawa-Mokotów"));
    EXPECT_EQ(p.nip, QStringLiteral("123-45-67-890"));
    EXPECT_EQ(p.nazwisko, QStringLiteral("Żółć"));
    EXPECT_EQ(p.imie1, QStringLiteral("Jan"));
    EXPECT_EQ(p.imie2, QStringLiteral("Maria"));
    EXPECT_EQ(p.dataUrodzenia.day, 5);
    EXPECT_EQ(p.dataUrodzenia.month, 11);
    EXPECT_EQ(p.dataUrodzenia.year, 1965);
    const AddressBlock& a = p.adres;
    EXPECT_EQ(QStringList({a.powiat, a.wojewodztwo, a.gmina, a.ulica, a.dom, a.lokal, a.miejscowosc, a.kod, a.poczta,
                           a.kraj}),
              QStringList({"warszawski", "mazowieckie", "Gmina", "Dluga", "12a", "7", "Warszawa", "00-950",
                           "Warszawa 1", "Polska"}));
    // Worked sums: 12 × 100 = 1200 and 12 × 10 = 120 for activity 1, and 12 × 1 = 12 for activity
    // 10.
    EXPECT_EQ(seriesSum(p.dzialalnosci[0].revenue), 1200);
    EXPECT_EQ(seriesSum(p.dzialalnosci[0].costs), 120);
    EXPECT_EQ(seriesSum(p.dzialalnosci[9].revenue), 12);
    EXPECT_EQ(p.dzialalnosci[9].text2, QStringLiteral("handel"));
    EXPECT_EQ(seriesSum(p.najem[10].revenue), 600);
    EXPECT_EQ(seriesSum(p.najem[10].costs), 60);
    EXPECT_EQ(p.najem[10].text2, QStringLiteral("lokal"));
    EXPECT_EQ(p.further7[6].text2, QStringLiteral("dalej"));
    EXPECT_EQ(seriesSum(p.skladkiSpoleczne), 24);
    EXPECT_EQ(seriesSum(p.skladkaZdrowotna), 36);
    EXPECT_EQ(seriesSum(p.zaliczki), 48);

    const PersonNames names = readPit5Names(RecordView(r, kFile, 0), kMazovia);
    // rowText puts a space after each of surname, first name and second name, which gives the
    // trailing space.
    EXPECT_EQ(names.rowText(), QStringLiteral("Żółć Jan Maria "));
}

// With an empty residential town, the registered address is copied whole, street included. With
// its own town, only the residential block is used, and its street stays empty.
TEST(LedgerRecords, PersonRecordNipAndAddressCopy)
{
    const struct {
        const char* name;
        QByteArray residentialTown;
        QString expectedTown;
        QString expectedStreet;
    } cases[] = {
        {"empty residential town: the registered address", {}, QStringLiteral("Kraków"), QStringLiteral("Rynek")},
        {"own residential address", "Gda\xA4sk", QStringLiteral("Gdańsk"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray r(kPersonRecordSize, '\0');
        // The key is a little-endian signed 64-bit value at offset 0; -7 checks that the sign
        // survives.
        qToLittleEndian<qint64>(-7, r.data());
        // A NIP stored as ten bare digits comes back formatted as 3-3-2-2 groups with dashes.
        text(r, 8, "1234567890");
        text(r, 34, "Nowak");
        text(r, 66, "Anna");
        // The registered address lies at 498 and the residential address at 722, each using the
        // address field offsets (town at 116, street at 69).
        text(r, 498 + 116, "Krak\xA2w");
        text(r, 498 + 69, "Rynek");
        if (!c.residentialTown.isEmpty())
            text(r, 722 + 116, c.residentialTown);
        text(r, 1609, "US Krak\xA2w");
        // A nonzero byte at 1680 reads as wlasciciel being true.
        r[1680] = 1;
        const PersonRecord p = readPersonRecord(RecordView(r, kFile, 0), kMazovia);
        EXPECT_EQ(p.key, -7);
        EXPECT_EQ(p.nip, QStringLiteral("123-456-78-90"));
        EXPECT_EQ(p.nazwisko, QStringLiteral("Nowak"));
        EXPECT_EQ(p.adresZamieszkania.miejscowosc, c.expectedTown);
        EXPECT_EQ(p.adresZamieszkania.ulica, c.expectedStreet);
        EXPECT_EQ(p.urzad, QStringLiteral("US Kraków"));
        EXPECT_TRUE(p.wlasciciel);
    }
}

TEST(LedgerRecords, Pit11RowsAndLedgerEntry)
{
    QByteArray s(kPit11SumsRecordSize, '\0');
    qToLittleEndian<qint64>(42, s.data());
    // PIT-11 rows are 56 bytes, seven amounts each, starting at 18, so row 1 starts at 74. Amounts
    // 3 and 5 (999) fall outside the checked fields, and row 0 stays all zero.
    const double row1[7] = {1000, 100, 50, 999, 20, 999, 80};
    for (int i = 0; i < 7; ++i)
        amount(s, 18 + 56 + 8 * i, row1[i]);
    const Pit11SumsRecord sums = readPit11SumsRecord(RecordView(s, kFile, 0));
    EXPECT_EQ(sums.key, 42);
    EXPECT_EQ(sums.rows[1].przychod, 1000);
    EXPECT_EQ(sums.rows[1].koszty, 100);
    EXPECT_EQ(sums.rows[1].skladkiSpoleczne, 50);
    EXPECT_EQ(sums.rows[1].skladkaZdrowotna, 20);
    EXPECT_EQ(sums.rows[1].zaliczka, 80);
    EXPECT_EQ(sums.rows[0].przychod, 0);

    QByteArray e(kLedgerEntryRecordSize, '\0');
    // The ledger entry holds two column bytes, each followed by its double: 157 then 158, and 166
    // then 167.
    e[157] = 7;
    amount(e, 158, 12.5);
    e[166] = 13;
    amount(e, 167, -3);
    const LedgerEntryRecord entry = readLedgerEntryRecord(RecordView(e, kFile, 0));
    EXPECT_EQ(entry.column1, 7);
    EXPECT_EQ(entry.amount1, 12.5);
    EXPECT_EQ(entry.column2, 13);
    EXPECT_EQ(entry.amount2, -3);
}

TEST(LedgerRecords, DamagedRecordsAreRefusedWithTheirPlace)
{
    QByteArray tooLong(kFirmListRecordSize, '\0');
    // A length of 9 exceeds the 8-character field, so the message must name position 32.
    tooLong[32] = 9; // the subdirectory holds 8
    QByteArray nan(kPit11SumsRecordSize, '\0');
    amount(nan, 18, std::numeric_limits<double>::quiet_NaN());
    QByteArray infinite(kPit11SumsRecordSize, '\0');
    // 18 + 56 × 10 + 48 = 626, the seventh amount of row 10, which is the position the message
    // must cite.
    amount(infinite, 18 + 56 * 10 + 48, std::numeric_limits<double>::infinity());
    const struct {
        const char* name;
        std::function<void()> read;
        const char* inMessage;
    } cases[] = {
        {"text longer than its field", [&] { readFirmListRecord(RecordView(tooLong, kFile, 2), kMazovia); },
         "pozycji 32"},
        {"amount not a number", [&] { readPit11SumsRecord(RecordView(nan, kFile, 0)); }, "pozycji 18"},
        {"infinite amount", [&] { readPit11SumsRecord(RecordView(infinite, kFile, 0)); }, "pozycji 626"},
        {"short record", [&] { readPit5Record(RecordView(QByteArray(300, '\0'), kFile, 0), kMazovia); }, "brak"},
    };
    // Each read must throw a LedgerError whose message names kFile and the expected place; the
    // 300-byte PIT-5 record is too short for its fields, so its message reports "brak".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            // Reached only when the read did not throw.
            ADD_FAILURE() << "read";
        } catch (const LedgerError& e) {
            EXPECT_TRUE(e.message().contains(kFile)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.inMessage))) << e.message().toStdString();
        }
    }
}

TEST(RecordFiles, CountsReadsAndRefusesTruncatedFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spisfirm.dat"));
    QByteArray two(2 * kFirmListRecordSize, '\0');
    text(two, 0, "Pierwsza");
    text(two, kFirmListRecordSize, "Druga");

    // A missing file and an empty path both count as zero records instead of throwing.
    EXPECT_EQ(RecordFile(dir.filePath(QStringLiteral("missing")), kFirmListRecordSize).count(), 0);
    EXPECT_EQ(RecordFile(QString(), kFirmListRecordSize).count(), 0);

    ASSERT_TRUE(quarn::test::writeFile(path, two));
    RecordFile file(path, kFirmListRecordSize);
    ASSERT_EQ(file.count(), 2);
    QStringList names;
    file.forEach([&](const RecordView& r) { names << readFirmListRecord(r, kMazovia).name; });
    EXPECT_EQ(names, QStringList({"Pierwsza", "Druga"}));
    // read returns the raw bytes of record 1, which the caller wraps in a RecordView; read(2) is
    // past the end and throws.
    EXPECT_EQ(readFirmListRecord(RecordView(file.read(1), kFile, 1), kMazovia).name, QStringLiteral("Druga"));
    EXPECT_THROW(file.read(2), LedgerError);

    ASSERT_TRUE(quarn::test::writeFile(path, {}));
    EXPECT_EQ(RecordFile(path, kFirmListRecordSize).count(), 0);

    // 2 × size − 1 bytes is not a whole number of records, so the constructor itself throws a
    // "uszkodzony" error.
    ASSERT_TRUE(quarn::test::writeFile(path, two.left(two.size() - 1)));
    try {
        RecordFile truncated(path, kFirmListRecordSize);
        ADD_FAILURE() << "a truncated file was read";
    } catch (const LedgerError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("uszkodzony"))) << e.message().toStdString();
    }
}

} // namespace
