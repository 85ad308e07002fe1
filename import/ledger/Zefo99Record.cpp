/*
 * Decodes a declaration record from the old zefo file by fixed offsets. An int32 kind at 0 selects
 * a form name and whether the return is joint, and that decides where persons and addresses lie. A
 * person block takes 122 bytes and an address block 256. A joint record therefore holds persons at
 * 8 and 130 and addresses at 252 and 508; a single one holds a person at 8 and an address at 130,
 * up to the tax office at 386.
 */
#include "Zefo99Record.h"

#include "PolishLetters.h"

#include <algorithm>

namespace quarn::ledger {
namespace {

struct Kind {
    int kind;
    const char* name;
    bool joint;
};
constexpr Kind kKinds[] = {{30, "PIT-30", false}, {31, "PIT-31", true},  {32, "PIT-32", false},
                           {33, "PIT-33", true},  {34, "PIT-34", false}, {35, "PIT-35", false},
                           {44, "PIT-28", false}, {47, "PIT-16A", false}, {48, "PIT-40", false},
                           {49, "PIT-27", false}};

// Searches kKinds linearly. An unknown kind gives nullptr, which the public helpers turn into an
// empty name and false.
const Kind* findKind(int kind)
{
    for (const Kind& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

Zefo99Person readPerson(const RecordView& r, qsizetype at, int cp)
{
    // The surname field takes 61 bytes and the first name 41, then come a 4-byte date at +102 and
    // the NIP at +106. The NIP is always read as Windows-1250, whatever the code page. The block
    // ends at +121, so the second person starts 122 bytes later.
    return Zefo99Person{r.text(at, 60, cp), r.text(at + 61, 40, cp), r.date(at + 102),
                        r.text(at + 106, 15, kWindows1250)};
}

Zefo99Address readAddress(const RecordView& r, qsizetype at, int cp)
{
    const auto t = [&](qsizetype offset, int capacity) { return r.text(at + offset, capacity, cp); };
    // Each field is a length byte plus its capacity, and the next field starts right after it, so
    // the last field ends at offset 255.
    Zefo99Address a;
    a.kraj = t(0, 20);
    a.wojewodztwo = t(21, 30);
    a.gmina = t(52, 20);
    a.ulica = t(73, 40);
    a.dom = t(114, 15);
    a.lokal = t(130, 15);
    a.miejscowosc = t(146, 40);
    a.kod = t(187, 6);
    a.poczta = t(194, 30);
    a.powiat = t(225, 30);
    return a;
}

// The tax office at 386: for a joint kind these bytes belong to the first address, so
// its length byte may be any character; it is cut to the field instead of refused.
QString taxOffice(const RecordView& r, int cp)
{
    constexpr qsizetype at = 386;
    constexpr int capacity = 121; // up to the second address at 508
    const QByteArrayView bytes = r.bytes();
    if (bytes.size() < at + 1 + capacity)
        r.damaged(QStringLiteral("brak bajtów %1-%2").arg(at).arg(at + capacity));
    // For example, a length byte of 200 reads 121 characters instead of failing.
    const int length = std::min<int>(static_cast<unsigned char>(bytes[at]), capacity);
    return ledgerText(bytes.sliced(at + 1, length), cp);
}

} // namespace

QString zefo99FormName(int kind)
{
    const Kind* k = findKind(kind);
    return k ? QString::fromLatin1(k->name) : QString();
}

bool zefo99Joint(int kind)
{
    const Kind* k = findKind(kind);
    return k && k->joint;
}

Zefo99Record readZefo99Record(const RecordView& r, int codePage)
{
    Zefo99Record z;
    z.kind = r.int32(0);
    z.formName = zefo99FormName(z.kind);
    z.joint = zefo99Joint(z.kind);
    if (!z.formName.isEmpty()) {
        z.first = readPerson(r, 8, codePage);
        if (z.joint) {
            z.second = readPerson(r, 130, codePage);
            z.firstAddress = readAddress(r, 252, codePage);
            z.secondAddress = readAddress(r, 508, codePage);
        } else {
            z.firstAddress = readAddress(r, 130, codePage);
        }
    }
    // The tax office is read for every kind, including unknown ones, whose persons and addresses
    // stay empty.
    z.urzad = taxOffice(r, codePage);
    return z;
}

} // namespace quarn::ledger
