#pragma once
// PIT-37 in its window: "F9 Załączniki" with the attachments menu, "F10 Pobierz z..."
// with the import menu, "kopiuj adres..." in the spouse's section, and the spouse's
// boxes open only while joint taxation is chosen.

#include "Pit37.h"

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class TfrmPit37 final : public Pit37, public DeclarationWindow {
public:
    using Pit37::Pit37;

    std::vector<FormCommand> commands() const override;
    // "Porównaj sposoby opodatkowania" (F11).
    std::vector<FormCommand> helpMenuEntries() const override;
    void command(FormSite& site, const QString& name) override;
    void afterShow(FormSite& site) override;
    void boxClicked(FormSite& site, int number) override;

    // The button "kopiuj adres..." is shown, and the spouse's boxes are enabled,
    // exactly while joint taxation (206) is chosen.
    static void updateSpouseControls(FormSite& site);
    // An entry of the attachments menu: opens that attachment over the window.
    static void EditZalacznikClick(FormSite& site, int index);
};

} // namespace quarn::forms
