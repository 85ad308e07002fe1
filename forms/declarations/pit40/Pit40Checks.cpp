// What a tax office would send a PIT-40 back for: the payer, the taxpayer and the
// office not named, a NIP or REGON that is none, and an advance above the revenue it
// was taken from.

#include "Pit40.h"

namespace quarn::forms {

std::vector<CheckDef> Pit40::checks() const
{
    // The wages row has none: its revenue may stand in the art. 22 sub-row alone.
    return {
        {CheckKind::Required, 1, 0, "NIP płatnika"},
        {CheckKind::Nip, 1, 0, "NIP płatnika"},
        {CheckKind::Required, 4, 0, "Rok"},
        {CheckKind::Required, 5, 0, "Urząd skarbowy"},
        {CheckKind::Required, 7, 0, "Nazwa płatnika"},
        {CheckKind::Regon, 9, 0, "REGON płatnika"},
        {CheckKind::Required, 20, 0, "NIP podatnika"},
        {CheckKind::Nip, 20, 0, "NIP podatnika"},
        {CheckKind::Required, 21, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 22, 0, "Imię podatnika"},
        {CheckKind::NotAbove, 44, 42, "Zaliczka od dniówek obrachunkowych"},
        {CheckKind::NotAbove, 47, 45, "Zaliczka od emerytur i rent"},
        {CheckKind::NotAbove, 50, 48, "Zaliczka od zasiłków"},
        {CheckKind::NotAbove, 53, 51, "Zaliczka od należności za pracę aresztowanych"},
        {CheckKind::NotAbove, 57, 54, "Zaliczka od działalności wykonywanej osobiście"},
        {CheckKind::NotAbove, 61, 58, "Zaliczka od praw autorskich"},
        {CheckKind::NotAbove, 65, 62, "Zaliczka od innych źródeł"},
    };
}

} // namespace quarn::forms
