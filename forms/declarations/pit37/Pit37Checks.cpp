// What a tax office would send a PIT-37 back for: the identification of the taxpayer
// and the office, the spouse's in joint taxation, attachments counted but missing,
// advances above the income they were paid from.

#include "Pit37.h"

#include "forms/declarations/common/Attachment.h"

namespace quarn::forms {

std::vector<CheckDef> Pit37::checks() const
{
    constexpr int pitOValues = kAttachmentValuesBox + PitO;
    constexpr int pitDValues = kAttachmentValuesBox + PitD;
    return {
        {CheckKind::Required, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 2, 0, "NIP małżonka"},
        {CheckKind::Required, 5, 0, "Rok"},
        {CheckKind::Required, 7, 0, "Urząd skarbowy"},
        {CheckKind::Required, 12, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 13, 0, "Imię podatnika"},
        {CheckKind::RequiredWith, 2, 206, "NIP małżonka"},
        {CheckKind::RequiredWith, 24, 206, "Nazwisko małżonka"},
        {CheckKind::RequiredWith, 25, 206, "Imię małżonka"},
        {CheckKind::CountedNeeds, 36, pitDValues, "PIT-D"},
        {CheckKind::CountedNeeds, 37, pitOValues, "PIT-O"},
        {CheckKind::NotAbove, 48, 44, "Zaliczka od wynagrodzeń"},
        {CheckKind::NotAbove, 51, 49, "Zaliczka od emerytur i rent"},
        {CheckKind::NotAbove, 56, 52, "Zaliczka od działalności wykonywanej osobiście"},
        {CheckKind::NotAbove, 61, 57, "Zaliczka od praw majątkowych"},
        {CheckKind::NotAbove, 66, 62, "Zaliczka od innych źródeł"},
    };
}

} // namespace quarn::forms
