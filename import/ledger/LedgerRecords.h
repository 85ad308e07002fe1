#pragma once
// The records of the ledger's data files, as far as the importer reads them. Texts
// come converted from the ledger's code page (the letter table's row) unless a field
// says otherwise. Each reader throws LedgerError for a damaged record.

#include "LedgerFormats.h"
#include "RecordView.h"

#include <QString>

#include <array>
#include <cstdint>

namespace quarn::ledger {

inline constexpr qsizetype kFirmListRecordSize = 103;
inline constexpr qsizetype kPit5RecordSize = 18000;
inline constexpr qsizetype kPersonRecordSize = 2002;
inline constexpr qsizetype kPit11SumsRecordSize = 1000;
inline constexpr qsizetype kLedgerEntryRecordSize = 270;

// One company of the company list.
struct FirmListRecord {
    QString name;         // text 31 at 0
    QString subdirectory; // text 8 at 32
};
FirmListRecord readFirmListRecord(const RecordView& r, int codePage);

// An address block of 224 bytes.
struct AddressBlock {
    QString powiat, wojewodztwo, gmina, ulica, dom, lokal, miejscowosc, kod, poczta;
    QString further1, further2, kraj, further3;
};
inline constexpr qsizetype kAddressBlockSize = 224;
AddressBlock readAddressBlock(const RecordView& r, qsizetype offset, int codePage);

struct Pit5Activity {
    QString text1, text2;
    MonthlySeries revenue{}, costs{};
};
struct Pit5Rental {
    QString text1, text2;
    MonthlySeries revenue{}, costs{};
};
struct Pit5FurtherEntry {
    QString text1, text2;
};

// One advance-payment taxpayer for the year.
struct Pit5Record {
    QString urzad; // tax office name
    QString nip;   // as stored, not converted
    QString nazwisko, imie1, imie2, imieDalsze;
    LedgerDate dataUrodzenia;
    QString further;
    AddressBlock adres;
    std::array<Pit5Activity, 10> dzialalnosci;
    std::array<Pit5Rental, 11> najem;
    std::array<Pit5FurtherEntry, 7> further7;
    MonthlySeries skladkiSpoleczne{}; // deducted from income
    MonthlySeries skladkaZdrowotna{}; // deducted from tax
    MonthlySeries zaliczki{};         // advances paid
};
Pit5Record readPit5Record(const RecordView& r, int codePage);

// What the advance-payment chooser lists of a record: its names.
struct PersonNames {
    QString nazwisko, imie1, imie2;
    // Surname, first and second name, each followed by one blank.
    QString rowText() const;
};
PersonNames readPit5Names(const RecordView& r, int codePage);

// One employee or owner of the company.
struct PersonRecord {
    std::int64_t key = 0; // negative: never listed
    QString nip;          // through FormatNip, at most 13 characters
    QString nazwisko, imie1, imie2, imie3, imie4;
    LedgerDate dataUrodzenia;
    QString further;
    AddressBlock adresZameldowania; // registered
    AddressBlock adresZamieszkania; // residential; the registered one when its town is empty
    QString urzad;
    bool wlasciciel = false; // owner flag
};
PersonRecord readPersonRecord(const RecordView& r, int codePage);

// The yearly payroll sums of one person: 11 rows of seven amounts.
struct Pit11Row {
    double przychod = 0, koszty = 0, skladkiSpoleczne = 0, skladkaZdrowotna = 0, zaliczka = 0;
};
struct Pit11SumsRecord {
    std::int64_t key = 0;
    std::array<Pit11Row, 11> rows{};
};
Pit11SumsRecord readPit11SumsRecord(const RecordView& r);

// One ledger line: two amounts, each booked in a numbered column.
struct LedgerEntryRecord {
    int column1 = 0;
    double amount1 = 0;
    int column2 = 0;
    double amount2 = 0;
};
LedgerEntryRecord readLedgerEntryRecord(const RecordView& r);

} // namespace quarn::ledger
