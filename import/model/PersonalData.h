#pragma once
// The identification boxes PIT-36 and PIT-37 share (taxpayer and spouse columns), the
// question which of the two an import fills on a joint declaration, and the person
// chooser's names as its rows show them.

#include "ImportTarget.h"
#include "MovaxGet.h"

#include "import/ledger/LedgerRecords.h"

#include <optional>

namespace quarn::movax {

enum class TargetPerson { Taxpayer, Spouse };

// The joint-filing switches, "Wspólnie z małżonkiem".
inline constexpr int kPit36JointWithSpouse = 306;
inline constexpr int kPit37JointWithSpouse = 206;

// What the identification boxes take of a person from any ledger file.
struct PersonalData {
    QString urzad; // tax office name
    QString nip;   // as stored; formatted when written
    QString nazwisko, imie1;
    ledger::LedgerDate dataUrodzenia;
    ledger::AddressBlock adres;
};

// Amounts into the taxpayer's or the spouse's box.
class PersonAmounts {
public:
    PersonAmounts(ImportTarget& target, TargetPerson into) : target_(target), spouse_(into == TargetPerson::Spouse) {}
    void operator()(int taxpayerBox, int spouseBox, double value) const
    {
        target_.putValue(spouse_ ? spouseBox : taxpayerBox, value);
    }

private:
    ImportTarget& target_;
    bool spouse_;
};

// Writes the tax office (taxpayer only), NIP, names, date of birth and address into
// the person's boxes of PIT-36 or PIT-37, in box order.
void writeIdentification(ImportTarget& target, const PersonalData& person, TargetPerson into);

// On a joint declaration (the switch jointBox set), "Wstaw pobrane dane do:" chooses the
// taxpayer or the spouse; otherwise the taxpayer without a question. None: cancelled.
std::optional<TargetPerson> askTargetPerson(TMOVAX2000Get& reader, ImportTarget& target, int jointBox);

} // namespace quarn::movax
