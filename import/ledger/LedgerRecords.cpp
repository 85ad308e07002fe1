/*
 * Decodes ledger records by fixed byte offsets through RecordView. Each text is taken at an offset
 * with a capacity, and most fields are followed by one byte before the next one. Repeated groups
 * use a fixed stride per index. Texts use the given code page, while the NIP fields are read as
 * Windows-1250.
 */
#include "LedgerRecords.h"

#include "PolishLetters.h"

namespace quarn::ledger {
namespace {

void readSeriesTriple(const RecordView& r, qsizetype offset, MonthlySeries& revenue, MonthlySeries& costs)
{
    // Revenue lies 96 bytes past offset and costs 192 bytes past it, so one group spans 288 bytes.
    // For example, activity 2 starts at 1557 + 576 = 2133, with revenue at 2229 and costs at 2325.
    revenue = r.series(offset + 96);
    costs = r.series(offset + 192);
}

} // namespace

FirmListRecord readFirmListRecord(const RecordView& r, int codePage)
{
    // The name takes bytes 0 to 30, and the subdirectory starts after one byte at 31.
    return FirmListRecord{r.text(0, 31, codePage), r.text(32, 8, codePage)};
}

AddressBlock readAddressBlock(const RecordView& r, qsizetype offset, int codePage)
{
    // t adds the block's offset. Each field is followed by one byte, so powiat takes 0 to 17 and
    // wojewodztwo starts at 19; the last field ends at 220, inside the 224-byte block.
    const auto t = [&](qsizetype at, int capacity) { return r.text(offset + at, capacity, codePage); };
    AddressBlock a;
    a.powiat = t(0, 18);
    a.wojewodztwo = t(19, 22);
    a.gmina = t(42, 26);
    a.ulica = t(69, 30);
    a.dom = t(100, 7);
    a.lokal = t(108, 7);
    a.miejscowosc = t(116, 26);
    a.kod = t(143, 6);
    a.poczta = t(150, 26);
    a.further1 = t(177, 5);
    a.further2 = t(183, 12);
    a.kraj = t(196, 12);
    a.further3 = t(209, 12);
    return a;
}

QString PersonNames::rowText() const
{
    const QChar blank(u' ');
    // A blank follows each name, including the last one.
    return nazwisko + blank + imie1 + blank + imie2 + blank;
}

PersonNames readPit5Names(const RecordView& r, int codePage)
{
    return PersonNames{r.text(113, 31, codePage), r.text(145, 22, codePage), r.text(168, 22, codePage)};
}

Pit5Record readPit5Record(const RecordView& r, int codePage)
{
    Pit5Record p;
    p.urzad = r.text(16, 70, codePage);
    p.nip = r.text(87, 25, kWindows1250); // the NIP is digits and dashes, never converted
    p.nazwisko = r.text(113, 31, codePage);
    p.imie1 = r.text(145, 22, codePage);
    p.imie2 = r.text(168, 22, codePage);
    p.imieDalsze = r.text(191, 22, codePage);
    p.dataUrodzenia = r.date(237);
    p.further = r.text(241, 40, codePage);
    p.adres = readAddressBlock(r, 282, codePage);
    for (qsizetype k = 0; k < 10; ++k) {
        Pit5Activity& a = p.dzialalnosci[static_cast<std::size_t>(k)];
        // Each activity takes 103 bytes, with text2 starting 37 bytes after text1; activity 9
        // starts at 556 + 927 = 1483.
        a.text1 = r.text(556 + 103 * k, 36, codePage);
        a.text2 = r.text(556 + 103 * k + 37, 36, codePage);
        readSeriesTriple(r, 1557 + 288 * k, a.revenue, a.costs);
    }
    for (qsizetype k = 0; k < 11; ++k) {
        Pit5Rental& n = p.najem[static_cast<std::size_t>(k)];
        // Rentals use a stride of 69 bytes, with text2 starting 32 bytes in; rental 10 starts at
        // 4437 + 690 = 5127.
        n.text1 = r.text(4437 + 69 * k, 31, codePage);
        n.text2 = r.text(4437 + 69 * k + 32, 36, codePage);
        readSeriesTriple(r, 5196 + 288 * k, n.revenue, n.costs);
    }
    for (qsizetype k = 0; k < 7; ++k) {
        Pit5FurtherEntry& e = p.further7[static_cast<std::size_t>(k)];
        // Each further entry takes 190 bytes, and its second text starts 95 bytes in.
        e.text1 = r.text(8364 + 190 * k, 65, codePage);
        e.text2 = r.text(8364 + 190 * k + 95, 65, codePage);
    }
    p.skladkiSpoleczne = r.series(13822);
    p.skladkaZdrowotna = r.series(17153);
    p.zaliczki = r.series(17345);
    return p;
}

PersonRecord readPersonRecord(const RecordView& r, int codePage)
{
    PersonRecord p;
    p.key = r.key(0);
    // The 13 raw bytes are regrouped as "XXX-XXX-XX-XX", and left(13) caps the result at exactly
    // that length.
    p.nip = FormatNip(r.text(8, 13, kWindows1250)).left(13);
    p.nazwisko = r.text(34, 31, codePage);
    p.imie1 = r.text(66, 22, codePage);
    p.imie2 = r.text(89, 22, codePage);
    p.imie3 = r.text(112, 22, codePage);
    p.imie4 = r.text(135, 22, codePage);
    p.dataUrodzenia = r.date(158);
    p.further = r.text(162, 40, codePage);
    p.adresZameldowania = readAddressBlock(r, 498, codePage);
    // An empty residential town: the registered address stands for the residential one.
    const bool residentialTownEmpty = r.rawText(722 + 116, 26).isEmpty();
    p.adresZamieszkania = residentialTownEmpty ? p.adresZameldowania : readAddressBlock(r, 722, codePage);
    p.urzad = r.text(1609, 70, codePage);
    p.wlasciciel = r.flag(1680);
    return p;
}

Pit11SumsRecord readPit11SumsRecord(const RecordView& r)
{
    Pit11SumsRecord s;
    s.key = r.key(0);
    for (qsizetype row = 0; row < 11; ++row) {
        // Rows are 56 bytes apart, and amounts are read at +0, +8, +16, +32 and +48; row 10 starts
        // at 18 + 560 = 578.
        const qsizetype at = 18 + 56 * row;
        Pit11Row& out = s.rows[static_cast<std::size_t>(row)];
        out.przychod = r.amount(at);
        out.koszty = r.amount(at + 8);
        out.skladkiSpoleczne = r.amount(at + 16);
        out.skladkaZdrowotna = r.amount(at + 32);
        out.zaliczka = r.amount(at + 48);
    }
    return s;
}

LedgerEntryRecord readLedgerEntryRecord(const RecordView& r)
{
    LedgerEntryRecord e;
    // Each column number is one byte, and its amount follows right after it, so amount1 ends at
    // 165, before column2 at 166.
    e.column1 = r.byte(157);
    e.amount1 = r.amount(158);
    e.column2 = r.byte(166);
    e.amount2 = r.amount(167);
    return e;
}

} // namespace quarn::ledger
