#pragma once
// PIT-28 in its window: "F9 Załączniki" with the attachments menu (four PIT-28A and
// four PIT-28B in two sub-menus, PIT-O and PIT-D), "F10 Pobierz z..." with the import
// menu, and "F1 Objaśnienia" shown.

#include "Pit28.h"

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class TfrmPit28 final : public Pit28, public DeclarationWindow {
public:
    using Pit28::Pit28;

    std::vector<FormCommand> commands() const override;
    void command(FormSite& site, const QString& name) override;
    void afterShow(FormSite& site) override;

    // The name of the attachments menu entry of attachment `index`.
    static QString attachmentEntry(int index);
    // An entry of the attachments menu: opens that attachment over the window.
    static void EditZalacznikClick(FormSite& site, int index);
};

} // namespace quarn::forms
