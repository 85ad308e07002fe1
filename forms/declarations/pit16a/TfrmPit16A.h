#pragma once
// PIT-16A in its window: "F10 Pobierz z..." with the import menu, and a help menu of
// its own under "F1 Objaśnienia" (the law texts and the listing of the boxes'
// comments, no help page entry); the key F1 keeps the help menu of every form.

#include "Pit16A.h"

#include "forms/window/DeclarationWindow.h"

class QMenu;

namespace quarn::forms {

class TfrmPit16A final : public Pit16A, public DeclarationWindow {
public:
    using Pit16A::Pit16A;

    std::vector<FormCommand> commands() const override;
    void command(FormSite& site, const QString& name) override;
    void afterShow(FormSite& site) override;

    // The menu of the button "F1 Objaśnienia" in the window of `site`, made on first
    // use; none when the site is no form window.
    static QMenu* help2Menu(FormSite& site);
};

} // namespace quarn::forms
