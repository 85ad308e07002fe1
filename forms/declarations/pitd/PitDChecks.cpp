// What a tax office would send a PIT-D back for: the identification of the taxpayer,
// the spouse's NIP when the spouse is named, and amounts taken over by the other
// declarations that the attachment itself does not support.

#include "PitD.h"

namespace quarn::forms {

std::vector<CheckDef> PitD::checks() const
{
    return {
        {CheckKind::Required, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 2, 0, "NIP małżonka"},
        {CheckKind::Required, 3, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 4, 0, "Imię podatnika"},
        {CheckKind::RequiredWith, 28, PitD::kOneInvestment, "Rok rozpoczęcia inwestycji"},
        {CheckKind::RequiredWith, 28, PitD::kMoreInvestments, "Rok rozpoczęcia inwestycji"},
        {CheckKind::NotAbove, 57, 55, "Odliczenie od przychodu podatnika (PIT-28)"},
        {CheckKind::NotAbove, 58, 55, "Odliczenie od przychodu małżonka (PIT-28)"},
        {CheckKind::PairNotAbove, 57, 55, "Odliczenie od przychodu podatnika i małżonka (PIT-28)"},
        {CheckKind::NotAbove, 59, 56, "Odliczenie od dochodu podatnika (PIT-36 lub 37)"},
        {CheckKind::NotAbove, 60, 56, "Odliczenie od dochodu małżonka (PIT-36 lub 37)"},
        {CheckKind::PairNotAbove, 59, 56, "Odliczenie od dochodu podatnika i małżonka (PIT-36 lub 37)"},
        {CheckKind::NotAbove, 99, 97, "Odliczenie od ryczałtu podatnika (PIT-28)"},
        {CheckKind::NotAbove, 100, 97, "Odliczenie od ryczałtu małżonka (PIT-28)"},
        {CheckKind::PairNotAbove, 99, 97, "Odliczenie od ryczałtu podatnika i małżonka (PIT-28)"},
        {CheckKind::NotAbove, 101, 98, "Odliczenie od podatku podatnika (PIT-36 lub 37)"},
        {CheckKind::NotAbove, 102, 98, "Odliczenie od podatku małżonka (PIT-36 lub 37)"},
        {CheckKind::PairNotAbove, 101, 98, "Odliczenie od podatku podatnika i małżonka (PIT-36 lub 37)"},
    };
}

} // namespace quarn::forms
