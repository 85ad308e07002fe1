/*
 * Writes one person's identification into the taxpayer or spouse boxes of a declaration, and
 * decides which of the two an import fills. writeIdentification picks, field by field, the
 * taxpayer box number or the spouse box number. askTargetPerson asks the user only when the
 * declaration's joint switch is set.
 */
#include "PersonalData.h"

#include "import/ledger/LedgerFormats.h"

namespace quarn::movax {

using namespace ledger;

void writeIdentification(ImportTarget& target, const PersonalData& p, TargetPerson into)
{
    const bool spouse = into == TargetPerson::Spouse;
    // A box number of 0 means the chosen person has no box for this field, so nothing is written;
    // only the tax office (box 7) has a taxpayer box and no spouse box.
    const auto text = [&](int taxpayerBox, int spouseBox, const QString& value) {
        const int nr = spouse ? spouseBox : taxpayerBox;
        if (nr != 0)
            target.putString(nr, value);
    };
    const AddressBlock& a = p.adres;
    text(7, 0, p.urzad); // the spouse shares the taxpayer's tax office
    text(1, 2, FormatNip(p.nip));
    text(12, 24, p.nazwisko);
    text(13, 25, p.imie1);
    text(14, 26, FormatDate(p.dataUrodzenia));
    text(15, 27, a.wojewodztwo);
    text(16, 28, a.powiat);
    text(17, 29, a.gmina);
    text(18, 30, a.ulica);
    text(19, 31, a.dom);
    text(20, 32, a.lokal);
    text(21, 33, a.miejscowosc);
    text(22, 34, a.kod);
    text(23, 35, a.poczta);
}

std::optional<TargetPerson> askTargetPerson(TMOVAX2000Get& reader, ImportTarget& target, int jointBox)
{
    if (!target.boolValue(jointBox))
        return TargetPerson::Taxpayer;
    // Row 0, "podatnika", is preselected; a negative answer means cancelled, and any other answer
    // except 1 goes to the taxpayer.
    const int answer = reader.askChoice(QStringLiteral("Wstaw pobrane dane do:"),
                                        {QStringLiteral("podatnika"), QStringLiteral("małżonka")}, 0);
    if (answer < 0)
        return std::nullopt;
    return answer == 1 ? TargetPerson::Spouse : TargetPerson::Taxpayer;
}

} // namespace quarn::movax
