// What a tax office would send a PIT-O back for: the taxpayer not identified, a NIP
// with a wrong check digit.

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
    };
}

} // namespace quarn::forms
