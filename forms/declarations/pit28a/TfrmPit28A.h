#pragma once
// PIT-28A in its window: "F10 Pobierz z KPR..." takes the revenue over from the ledger
// program at once.

#include "Pit28A.h"

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class TfrmPit28A final : public Pit28A, public DeclarationWindow {
public:
    std::vector<FormCommand> commands() const override;
    void command(FormSite& site, const QString& name) override;
};

} // namespace quarn::forms
