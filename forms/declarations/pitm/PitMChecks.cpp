// What a tax office would send a PIT-M back for: the parent not identified, a NIP
// with a wrong check digit, advances above the revenue they were paid from.

#include "PitM.h"

namespace quarn::forms {

std::vector<CheckDef> PitM::checks() const
{
    return {
        {CheckKind::Required, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Required, 2, 0, "Rok"},
        {CheckKind::Required, 3, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 4, 0, "Imię podatnika"},
        {CheckKind::NotAbove, 8, 6, "Zaliczka od rent"},
        {CheckKind::NotAbove, 13, 9, "Zaliczka od najmu lub dzierżawy"},
        {CheckKind::NotAbove, 18, 14, "Zaliczka od praw majątkowych"},
        {CheckKind::NotAbove, 23, 19, "Zaliczka od innych źródeł"},
    };
}

} // namespace quarn::forms
