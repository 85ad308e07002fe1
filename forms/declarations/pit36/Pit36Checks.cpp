// What a tax office would send a PIT-36 back for: the identification of the taxpayer
// and the office, the spouse's in joint taxation, attachments counted but missing,
// advances above the revenue they were paid from.

#include "Pit36.h"

#include "forms/declarations/common/ReturnLayout.h"

namespace quarn::forms {

std::vector<CheckDef> Pit36::checks() const
{
    constexpr int pitOValues = kAttachmentValuesBox + PitO;
    constexpr int pitDValues = kAttachmentValuesBox + PitD;
    std::vector<CheckDef> checks = returnIdentificationChecks(306);
    checks.insert(checks.end(), {
        // The taxpayer's PIT-C and PIT-M and the spouse's count together.
        {CheckKind::CountedNeeds, 36, kAttachmentValuesBox + PitC, "PIT-C", 2, SpousePitC - PitC},
        {CheckKind::CountedNeeds, 37, pitDValues, "PIT-D"},
        {CheckKind::CountedNeeds, 38, kAttachmentValuesBox + PitM, "PIT-M", 2, SpousePitM - PitM},
        {CheckKind::CountedNeeds, 39, pitOValues, "PIT-O"},
        {CheckKind::NotAbove, 54, 50, "Zaliczka od wynagrodzeń"},
        {CheckKind::NotAbove, 57, 55, "Zaliczka od emerytur i rent"},
        {CheckKind::NotAbove, 62, 58, "Zaliczka od działalności gospodarczej"},
        {CheckKind::NotAbove, 67, 63, "Zaliczka od działów specjalnych produkcji rolnej"},
        {CheckKind::NotAbove, 72, 68, "Zaliczka od działalności wykonywanej osobiście"},
        {CheckKind::NotAbove, 77, 73, "Zaliczka od najmu lub dzierżawy"},
        {CheckKind::NotAbove, 82, 78, "Zaliczka od kapitałów pieniężnych i praw majątkowych"},
        {CheckKind::NotAbove, 87, 83, "Zaliczka od innych źródeł"},
    });
    return checks;
}

} // namespace quarn::forms
