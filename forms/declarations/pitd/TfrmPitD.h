#pragma once
// PIT-D in its window: the spouse's boxes open when the spouse is named at showing,
// the limit of the flats to let (31) typed only while it is not computed, and the
// investment and renovation choices recalculating at once.

#include "PitD.h"

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class TfrmPitD final : public PitD, public DeclarationWindow {
public:
    void afterShow(FormSite& site) override;
    void boxClicked(FormSite& site, int number) override;

    // Box 31 is computed, so closed to typing, while one investment is chosen.
    static void updateLimitBox(BoxModel& boxes);
};

} // namespace quarn::forms
