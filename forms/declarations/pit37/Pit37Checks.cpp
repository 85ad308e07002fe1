// What a tax office would send a PIT-37 back for: the identification of the taxpayer
// and the office, the spouse's in joint taxation, attachments counted but missing,
// advances above the income they were paid from.

#include "Pit37.h"

#include "forms/declarations/common/Attachment.h"
#include "forms/declarations/common/ReturnLayout.h"

namespace quarn::forms {

std::vector<CheckDef> Pit37::checks() const
{
    constexpr int pitOValues = kAttachmentValuesBox + PitO;
    constexpr int pitDValues = kAttachmentValuesBox + PitD;
    std::vector<CheckDef> checks = returnIdentificationChecks(206);
    checks.insert(checks.end(), {
        {CheckKind::CountedNeeds, 36, pitDValues, "PIT-D"},
        {CheckKind::CountedNeeds, 37, pitOValues, "PIT-O"},
        {CheckKind::NotAbove, 48, 44, "Zaliczka od wynagrodzeń"},
        {CheckKind::NotAbove, 51, 49, "Zaliczka od emerytur i rent"},
        {CheckKind::NotAbove, 56, 52, "Zaliczka od działalności wykonywanej osobiście"},
        {CheckKind::NotAbove, 61, 57, "Zaliczka od praw majątkowych"},
        {CheckKind::NotAbove, 66, 62, "Zaliczka od innych źródeł"},
    });
    return checks;
}

} // namespace quarn::forms
