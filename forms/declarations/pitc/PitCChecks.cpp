// What a tax office would send a PIT-C back for: the taxpayer not identified, a NIP
// with a wrong check digit.

#include "PitC.h"

namespace quarn::forms {

std::vector<CheckDef> PitC::checks() const
{
    return {
        {CheckKind::Required, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Required, 2, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 3, 0, "Imię podatnika"},
    };
}

} // namespace quarn::forms
