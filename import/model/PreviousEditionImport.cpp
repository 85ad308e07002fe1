/*
 * Copies the identity and address of a chosen stored 1999 record into a 2000 form. Every entry
 * point needs chooseZefo99 to succeed before chosenZefo99 is read. For PIT-36 and PIT-37 the
 * record is mapped to PersonalData and written through writeIdentification, which picks the
 * taxpayer or spouse boxes. For the other forms, fixed box numbers are written directly.
 */
#include "PreviousEditionImport.h"

#include "PersonalData.h"

#include "import/ledger/LedgerFormats.h"

namespace quarn::movax {

using namespace ledger;

namespace {

// Builds the PersonalData of the record's first or second person with that person's address; both
// persons get the record's single tax office.
PersonalData personalData(const Zefo99Record& z, bool second)
{
    const Zefo99Person& p = second ? z.second : z.first;
    const Zefo99Address& a = second ? z.secondAddress : z.firstAddress;
    AddressBlock block;
    block.powiat = a.powiat;
    block.wojewodztwo = a.wojewodztwo;
    block.gmina = a.gmina;
    block.ulica = a.ulica;
    block.dom = a.dom;
    block.lokal = a.lokal;
    block.miejscowosc = a.miejscowosc;
    block.kod = a.kod;
    block.poczta = a.poczta;
    block.kraj = a.kraj;
    return PersonalData{z.urzad, p.nip, p.nazwisko, p.imie, p.dataUrodzenia, block};
}

} // namespace

void importPreviousIntoPit36Or37(TMOVAX2000Get& reader, ImportTarget& target, int jointBox)
{
    if (!reader.chooseZefo99())
        return;
    const Zefo99Record& z = *reader.chosenZefo99();
    // A record with an empty form name ends the import with nothing written.
    if (z.formName.isEmpty())
        return;
    // On a single return, askTargetPerson decides the column, and a cancelled question writes
    // nothing.
    if (!z.joint) {
        const std::optional<TargetPerson> into = askTargetPerson(reader, target, jointBox);
        if (into)
            writeIdentification(target, personalData(z, false), *into);
        return;
    }
    // On a joint return, the first person always fills the taxpayer boxes; the second fills the
    // spouse boxes only when the target's joint switch is set.
    writeIdentification(target, personalData(z, false), TargetPerson::Taxpayer);
    if (target.boolValue(jointBox))
        writeIdentification(target, personalData(z, true), TargetPerson::Spouse);
}

void importPreviousIntoOwnForm(TMOVAX2000Get& reader, ImportTarget& target, bool pit40)
{
    if (!reader.chooseZefo99())
        return;
    const Zefo99Record& z = *reader.chosenZefo99();
    const Zefo99Person& p = z.first;
    const Zefo99Address& a = z.firstAddress;
    // Example: for PIT-40 the surname goes to box 21, the date of birth to 23 and the address to
    // boxes 24 to 33; otherwise these are 6, 8 and 9 to 18. The tax office is box 5 either way.
    const int shift = pit40 ? 15 : 0; // PIT-40's person boxes stand 15 further, its NIP at 20
    target.putString(pit40 ? 20 : 1, FormatNip(p.nip));
    target.putString(5, z.urzad);
    target.putString(6 + shift, p.nazwisko);
    target.putString(7 + shift, p.imie);
    target.putString(8 + shift, FormatDate(p.dataUrodzenia));
    int box = 9 + shift;
    // Box numbers follow this list's order, so the country takes the first address box; reordering
    // the list moves every field.
    for (const QString* text : {&a.kraj, &a.wojewodztwo, &a.powiat, &a.gmina, &a.ulica, &a.dom, &a.lokal,
                                &a.miejscowosc, &a.kod, &a.poczta})
        target.putString(box++, *text);
}

} // namespace quarn::movax
