#pragma once
// PIT-36 in its window: "F9 Załączniki" with the taxpayer's and the spouse's
// attachments, "F10 Pobierz z..." with the import menu, "kopiuj adres..." in the
// spouse's section, and the spouse's boxes and attachments open only while joint
// taxation is chosen.

#include "Pit36.h"

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class TfrmPit36 final : public Pit36, public DeclarationWindow {
public:
    using Pit36::Pit36;

    std::vector<FormCommand> commands() const override;
    // "Porównaj sposoby opodatkowania" (F11).
    std::vector<FormCommand> helpMenuEntries() const override;
    void command(FormSite& site, const QString& name) override;
    void afterShow(FormSite& site) override;
    void boxClicked(FormSite& site, int number) override;

    // "Załączniki małżonka", the button "kopiuj adres..." and the spouse's boxes are
    // there exactly while joint taxation (306) is chosen.
    static void updateSpouseControls(FormSite& site);
    // An entry of the attachments menu: opens that attachment over the window, then
    // recalculates whatever its result.
    static void EditZalacznikClick(FormSite& site, int index);
};

} // namespace quarn::forms
