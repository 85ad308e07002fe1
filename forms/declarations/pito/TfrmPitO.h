#pragma once
// PIT-O in its window: the spouse's boxes open only when the window is shown with the
// spouse named (box 7); typing a surname later opens them at the next showing. Its two
// pages turn by their tabs and by Enter on the tabs, not by Page Up and Page Down.

#include "PitO.h"

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class TfrmPitO final : public PitO, public DeclarationWindow {
public:
    void afterShow(FormSite& site) override;
    bool pageKeysTurnPages() const override { return false; }
};

} // namespace quarn::forms
