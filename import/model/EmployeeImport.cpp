/*
 * Imports employee and owner data from the ledger into PIT-36, PIT-37, PIT-40 and PIT-28. Each
 * entry point chooses the company and a person and writes that person's identification. For
 * employees it also copies rows of the yearly sums record into boxes. PIT-36 and PIT-37 write
 * taxpayer-and-spouse box pairs and share the layout of their last rows. PIT-40 writes single
 * boxes for a payer taken from company settings and for the employee.
 */
#include "EmployeeImport.h"

#include "import/ledger/LedgerFormats.h"

namespace quarn::movax {

using namespace ledger;

namespace {

// The rows of the yearly sums by income source.
enum SumsRow : std::size_t {
    // The values are indexes into the record's rows. Index 7 has no name here and is read only by
    // contributions.
    kArt22Ust9 = 0,    // revenue and costs under art. 22 ust. 9 p. 3
    kWages = 1,        // employment
    kDayWork = 2,      // day-work accounts, agricultural cooperative shares
    kPensions = 3,     // pensions
    kDomestic = 4,     // domestic pensions
    kBenefits = 5,     // social insurance benefits of the pension authority
    kPrisoners = 6,    // work of persons under arrest or serving sentence
    kInPerson = 8,     // activity performed in person (art. 13)
    kRights = 9,       // author's and property rights (art. 18)
    kOther = 10,       // other sources
};

const Pit11Row& row(const Pit11SumsRecord& s, SumsRow r)
{
    return s.rows[r];
}

// The contributions of rows 1 to 10.
struct Contributions {
    double social = 0;
    double health = 0;
};
Contributions contributions(const Pit11SumsRecord& s)
{
    Contributions c;
    // The loop starts at 1, so row 0 never adds contributions, while index 7 does.
    for (std::size_t r = 1; r < s.rows.size(); ++r) {
        c.social += s.rows[r].skladkiSpoleczne;
        c.health += s.rows[r].skladkaZdrowotna;
    }
    return c;
}

PersonalData personalData(const PersonRecord& p)
{
    return PersonalData{p.urzad, p.nip, p.nazwisko, p.imie1, p.dataUrodzenia, p.adresZamieszkania};
}

// The rows PIT-36 and PIT-37 share from activity in person on: revenue, costs and
// advance of rows 8, 9 and 10, then the two contribution sums. Each entry: the row's
// first box (revenue) and the distance to its advance box, taxpayer and spouse alike.
struct SharedRows {
    int inPerson, rights, other, advanceOffset;
    int social, health; // taxpayer boxes; the spouse's follow each
    int spouseShift;    // from a taxpayer's row box to the spouse's
};

void writeSharedRows(const PersonAmounts& amount, const Pit11SumsRecord& s, const SharedRows& b)
{
    // For each of the three rows, revenue goes to first, costs to first+1 and the advance to
    // first+advanceOffset. The spouse's boxes are spouseShift higher. For example, PIT-36 fills
    // 68, 69 and 72 for kInPerson, or 110, 111 and 114.
    for (const auto& [first, r] : {std::pair{b.inPerson, kInPerson}, {b.rights, kRights}, {b.other, kOther}}) {
        amount(first, first + b.spouseShift, row(s, r).przychod);
        amount(first + 1, first + 1 + b.spouseShift, row(s, r).koszty);
        amount(first + b.advanceOffset, first + b.advanceOffset + b.spouseShift, row(s, r).zaliczka);
    }
    const Contributions c = contributions(s);
    // Contribution boxes pair differently: the spouse's box is the next one, such as 142 and 143.
    amount(b.social, b.social + 1, c.social);
    amount(b.health, b.health + 1, c.health);
}

std::optional<TargetPerson> choosePersonFor(TMOVAX2000Get& reader, ImportTarget& target, PersonMode mode,
                                            int jointBox)
{
    // A refused person choice ends here, before the taxpayer-or-spouse question is asked.
    if (!reader.choosePerson(mode))
        return std::nullopt;
    return askTargetPerson(reader, target, jointBox);
}

} // namespace

void writePit36Sums(ImportTarget& target, const Pit11SumsRecord& s, TargetPerson into)
{
    const PersonAmounts amount(target, into);
    // Row 0 and wages are added together into one revenue box pair and one cost box pair. The
    // advance comes from wages alone.
    amount(50, 92, row(s, kArt22Ust9).przychod + row(s, kWages).przychod);
    amount(51, 93, row(s, kArt22Ust9).koszty + row(s, kWages).koszty);
    amount(54, 96, row(s, kWages).zaliczka);
    // Both pension rows are added into one pair of boxes.
    amount(55, 97, row(s, kPensions).przychod + row(s, kDomestic).przychod);
    amount(57, 99, row(s, kPensions).zaliczka + row(s, kDomestic).zaliczka);
    writeSharedRows(amount, s, SharedRows{68, 78, 83, 4, 142, 188, 42});
}

void writePit37Sums(ImportTarget& target, const Pit11SumsRecord& s, TargetPerson into)
{
    const PersonAmounts amount(target, into);
    amount(44, 71, row(s, kArt22Ust9).przychod + row(s, kWages).przychod);
    amount(45, 72, row(s, kArt22Ust9).koszty + row(s, kWages).koszty);
    amount(48, 75, row(s, kWages).zaliczka);
    // Unlike PIT-36, only the kPensions row is carried here.
    amount(49, 76, row(s, kPensions).przychod);
    amount(51, 78, row(s, kPensions).zaliczka);
    // The spouse's boxes here lie 27 higher, so kInPerson fills 52, 53 and 56, or 79, 80 and 83.
    writeSharedRows(amount, s, SharedRows{52, 57, 62, 4, 98, 112, 27});
}

void writePit40Payer(TMOVAX2000Get& reader, ImportTarget& target)
{
    // The NIP goes through FormatNip, while the REGON is written as stored.
    target.putString(1, FormatNip(reader.readFirmSetting(QStringLiteral("FIRMA"), QStringLiteral("NIP"))));
    target.putString(9, reader.readFirmSetting(QStringLiteral("FIRMA"), QStringLiteral("REGON")));
    constexpr int kNotNaturalPerson = 6; // "płatnik nie będący osobą fizyczną *"
    constexpr int kNaturalPerson = 206;  // "osoba fizyczna **"
    // Any TYP other than "0" counts as a natural person.
    const bool natural = reader.readFirmSetting(QStringLiteral("FIRMA"), QStringLiteral("TYP")) != QLatin1String("0");
    target.setBool(natural ? kNaturalPerson : kNotNaturalPerson);

    // The form's own choice decides whose name and address follow.
    const auto setting = [&](const char* section, const char* key) {
        return reader.readFirmSetting(QLatin1String(section), QLatin1String(key));
    };
    const char* addressSection = nullptr;
    // A natural person gets NAZWISKO and IMIE1 joined by a space in box 7, and TATA and MAMA
    // joined by a comma in box 8. Otherwise the full and short names are used.
    if (target.boolValue(kNaturalPerson)) {
        target.putString(7, setting("OSOBA_FIZYCZNA", "NAZWISKO") + QLatin1Char(' ') + setting("OSOBA_FIZYCZNA", "IMIE1"));
        target.putString(8, setting("OSOBA_FIZYCZNA", "TATA") + QStringLiteral(", ") + setting("OSOBA_FIZYCZNA", "MAMA"));
        addressSection = "ADRES_ZAMIESZKANIA";
    } else {
        target.putString(7, setting("OSOBA_PRAWNA", "NAZWA_PELNA"));
        target.putString(8, setting("OSOBA_PRAWNA", "NAZWA_SKROCONA"));
        addressSection = "ADRES_SIEDZIBY";
    }
    // The ten address keys fill boxes 10 to 19 in this order.
    int box = 10;
    for (const char* key :
         {"KRAJ", "WOJEWODZTWO", "POWIAT", "GMINA", "ULICA", "DOM", "LOKAL", "MIEJSCOWOSC", "KOD", "POCZTA"})
        target.putString(box++, setting(addressSection, key));
}

namespace {

// Country, province, district, commune, street, house, flat, town, postcode and post
// office from firstBox on.
void writeCountryAddress(ImportTarget& target, int firstBox, const AddressBlock& a)
{
    // Ten fields fill boxes firstBox to firstBox+9. For example, PIT-40 uses 24 to 33 and PIT-28
    // uses 9 to 18.
    int box = firstBox;
    for (const QString* text : {&a.kraj, &a.wojewodztwo, &a.powiat, &a.gmina, &a.ulica, &a.dom, &a.lokal,
                                &a.miejscowosc, &a.kod, &a.poczta})
        target.putString(box++, *text);
}

} // namespace

void writePit40Employee(ImportTarget& target, const PersonRecord& p)
{
    target.putString(5, p.urzad);
    target.putString(20, FormatNip(p.nip));
    target.putString(21, p.nazwisko);
    target.putString(22, p.imie1);
    target.putString(23, FormatDate(p.dataUrodzenia));
    writeCountryAddress(target, 24, p.adresZamieszkania);
}

void writePit40Sums(ImportTarget& target, const Pit11SumsRecord& s)
{
    // PIT-40 has one person, so each value goes to a single box. The calls do not follow box
    // order: 40 and 41 are written after 53.
    const auto put = [&](int box, double value) { target.putValue(box, value); };
    put(36, row(s, kWages).przychod);
    put(37, row(s, kWages).koszty);
    put(39, row(s, kWages).zaliczka);
    put(42, row(s, kDayWork).przychod);
    put(44, row(s, kDayWork).zaliczka);
    put(45, row(s, kDomestic).przychod);
    put(47, row(s, kDomestic).zaliczka);
    put(48, row(s, kBenefits).przychod);
    put(50, row(s, kBenefits).zaliczka);
    put(51, row(s, kPrisoners).przychod);
    put(53, row(s, kPrisoners).zaliczka);
    put(40, row(s, kArt22Ust9).przychod);
    put(41, row(s, kArt22Ust9).koszty);
    put(54, row(s, kInPerson).przychod);
    put(55, row(s, kInPerson).koszty);
    put(57, row(s, kInPerson).zaliczka);
    put(58, row(s, kRights).przychod);
    put(59, row(s, kRights).koszty);
    put(61, row(s, kRights).zaliczka);
    put(62, row(s, kOther).przychod);
    put(63, row(s, kOther).koszty);
    put(65, row(s, kOther).zaliczka);
    const Contributions c = contributions(s);
    put(70, c.social);
    put(76, c.health);
}

void writePit28Owner(ImportTarget& target, const PersonRecord& p)
{
    target.putString(1, FormatNip(p.nip));
    target.putString(5, p.urzad);
    target.putString(6, p.nazwisko);
    target.putString(7, p.imie1);
    // Only PIT-28's birth date also goes through FixDateDots.
    target.putString(8, FixDateDots(FormatDate(p.dataUrodzenia)));
    writeCountryAddress(target, 9, p.adresZamieszkania);
}

void importPit36Person(TMOVAX2000Get& reader, ImportTarget& target, PersonMode mode)
{
    const std::optional<TargetPerson> into = choosePersonFor(reader, target, mode, kPit36JointWithSpouse);
    if (!into)
        return;
    // The identification is written for owners and employees alike, but only employees get their
    // sums copied.
    writeIdentification(target, personalData(*reader.chosenPerson()), *into);
    if (mode == PersonMode::Employees)
        writePit36Sums(target, reader.chosenSums(), *into);
}

void importPit37(TMOVAX2000Get& reader, ImportTarget& target)
{
    if (!reader.chooseFirm())
        return;
    const std::optional<TargetPerson> into =
        choosePersonFor(reader, target, PersonMode::Employees, kPit37JointWithSpouse);
    if (!into)
        return;
    writeIdentification(target, personalData(*reader.chosenPerson()), *into);
    writePit37Sums(target, reader.chosenSums(), *into);
}

void importPit40(TMOVAX2000Get& reader, ImportTarget& target)
{
    // PIT-40 asks no taxpayer-or-spouse question. The payer is written first, then the employee's
    // data into fixed boxes.
    if (!reader.chooseFirm() || !reader.choosePerson(PersonMode::Employees))
        return;
    writePit40Payer(reader, target);
    writePit40Employee(target, *reader.chosenPerson());
    writePit40Sums(target, reader.chosenSums());
}

void importPit28(TMOVAX2000Get& reader, ImportTarget& target)
{
    // Owners bring their identification only; no sums are read.
    if (!reader.chooseFirm() || !reader.choosePerson(PersonMode::Owners))
        return;
    writePit28Owner(target, *reader.chosenPerson());
}

} // namespace quarn::movax
