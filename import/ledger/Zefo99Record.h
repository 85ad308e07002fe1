#pragma once
// A record of the previous edition's data file "zefo.rek": one declaration stored for
// 1999, of which the person (or, for a joint return, both spouses), the address and the
// tax office are read. Texts come converted from the ledger's code page, the NIP as it
// is stored.

#include "LedgerFormats.h"
#include "RecordView.h"

#include <QString>

namespace quarn::ledger {

inline constexpr qsizetype kZefo99RecordSize = 4000;

struct Zefo99Person {
    QString nazwisko, imie;
    LedgerDate dataUrodzenia;
    QString nip;
};

struct Zefo99Address {
    QString kraj, wojewodztwo, gmina, ulica, dom, lokal, miejscowosc, kod, poczta, powiat;
};

struct Zefo99Record {
    int kind = 0;
    QString formName; // "PIT-30" ...; empty for a kind outside the table
    bool joint = false;
    Zefo99Person first, second;               // second: joint kinds only
    Zefo99Address firstAddress, secondAddress; // second: joint kinds only
    QString urzad;
};

// The form name of a kind ("PIT-31"), empty when the kind is not one of the table's.
QString zefo99FormName(int kind);
bool zefo99Joint(int kind);

// The whole record; for a kind outside the table the persons and addresses stay empty.
Zefo99Record readZefo99Record(const RecordView& r, int codePage);

} // namespace quarn::ledger
