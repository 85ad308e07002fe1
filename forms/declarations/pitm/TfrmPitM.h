#pragma once
// PIT-M in its window: a click on either choice of who takes the children's income
// recalculates at once.

#include "PitM.h"

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class TfrmPitM final : public PitM, public DeclarationWindow {
public:
    void boxClicked(FormSite& site, int number) override;
};

} // namespace quarn::forms
