// What a tax office would send a PIT-O back for: the taxpayer not identified, a NIP
// with a wrong check digit, a spouse named by surname alone.

#include "PitO.h"

namespace quarn::forms {

std::vector<CheckDef> PitO::checks() const
{
    return {
        {CheckKind::Required, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 2, 0, "NIP małżonka"},
        {CheckKind::Required, 3, 0, "Rok"},
        {CheckKind::Required, 4, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 5, 0, "Imię podatnika"},
        {CheckKind::RequiredWithText, 2, 7, "NIP małżonka"},
        {CheckKind::RequiredWithText, 8, 7, "Imię małżonka"},
    };
}

} // namespace quarn::forms
