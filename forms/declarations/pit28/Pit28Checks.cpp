// What a tax office would send a PIT-28 back for: the identification of the taxpayer
// and the office, attachments counted but missing, a lowered-rate tax above its base.

#include "Pit28.h"

namespace quarn::forms {

std::vector<CheckDef> Pit28::checks() const
{
    return {
        {CheckKind::Required, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Required, 4, 0, "Rok"},
        {CheckKind::Required, 5, 0, "Urząd skarbowy"},
        {CheckKind::Required, 6, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 7, 0, "Imię podatnika"},
        {CheckKind::CountedNeeds, 95, kAttachmentValuesBox + kFirstPit28A, "PIT-28/A", 4},
        {CheckKind::CountedNeeds, 96, kAttachmentValuesBox + kFirstPit28B, "PIT-28/B", 4},
        {CheckKind::CountedNeeds, 97, kAttachmentValuesBox + kPitO, "PIT-O"},
        {CheckKind::CountedNeeds, 98, kAttachmentValuesBox + kPitD, "PIT-D"},
    };
}

} // namespace quarn::forms
