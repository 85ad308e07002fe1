#pragma once
// PIT-28B in its window: "F10 Pobierz z KPR..." takes the revenue over from the ledger
// program at once (no menu), and the window always opens on its first page.

#include "Pit28B.h"

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class TfrmPit28B final : public Pit28B, public DeclarationWindow {
public:
    std::vector<FormCommand> commands() const override;
    void command(FormSite& site, const QString& name) override;
    void afterShow(FormSite& site) override;
};

} // namespace quarn::forms
