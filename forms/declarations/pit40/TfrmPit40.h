#pragma once
// PIT-40 in its window: "F10 Pobierz z..." with the import menu.

#include "Pit40.h"

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class TfrmPit40 final : public Pit40, public DeclarationWindow {
public:
    using Pit40::Pit40;

    std::vector<FormCommand> commands() const override;
    void command(FormSite& site, const QString& name) override;
};

} // namespace quarn::forms
