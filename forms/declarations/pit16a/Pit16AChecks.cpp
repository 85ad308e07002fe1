// What a tax office would send a PIT-16A back for: the taxpayer and the office not
// named, a NIP that is no NIP, and a month with more deducted from the tax card than
// was paid.

#include "Pit16A.h"

namespace quarn::forms {

std::vector<CheckDef> Pit16A::checks() const
{
    static_assert(paidBox(12) == 41 && deductedBox(12) == 42);
    return {
        {CheckKind::Required, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Required, 4, 0, "Rok"},
        {CheckKind::Required, 5, 0, "Urząd skarbowy"},
        {CheckKind::Required, 6, 0, "Nazwisko"},
        {CheckKind::Required, 7, 0, "Imię"},
        {CheckKind::NotAbove, 20, 19, "Składka odliczona w styczniu"},
        {CheckKind::NotAbove, 22, 21, "Składka odliczona w lutym"},
        {CheckKind::NotAbove, 24, 23, "Składka odliczona w marcu"},
        {CheckKind::NotAbove, 26, 25, "Składka odliczona w kwietniu"},
        {CheckKind::NotAbove, 28, 27, "Składka odliczona w maju"},
        {CheckKind::NotAbove, 30, 29, "Składka odliczona w czerwcu"},
        {CheckKind::NotAbove, 32, 31, "Składka odliczona w lipcu"},
        {CheckKind::NotAbove, 34, 33, "Składka odliczona w sierpniu"},
        {CheckKind::NotAbove, 36, 35, "Składka odliczona we wrześniu"},
        {CheckKind::NotAbove, 38, 37, "Składka odliczona w październiku"},
        {CheckKind::NotAbove, 40, 39, "Składka odliczona w listopadzie"},
        {CheckKind::NotAbove, 42, 41, "Składka odliczona w grudniu"},
    };
}

} // namespace quarn::forms
