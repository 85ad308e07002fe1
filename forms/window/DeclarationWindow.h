#pragma once
// What a declaration adds to the base form window: toolbar commands with their menus,
// keys, steps after showing, reactions to clicks. A declaration whose window adds
// anything implements this beside Declaration; the window asks for it and does
// without when it is not there.

#include <QString>

#include <vector>

namespace quarn::forms {

class Declaration;
class FormSite;

// A toolbar button of a declaration, placed after "F8 Drukuj" (e.g. "F9 Załączniki"
// with the attachments menu). With menu entries the button and its key pop the menu
// up under the button; without, they run the command of that name. A menu entry with
// entries of its own is a sub-menu.
struct FormCommand {
    QString name;
    QString caption;
    int key = 0; // a Qt::Key without modifiers, 0 for none
    std::vector<FormCommand> menu; // entries; an entry with entries of its own is a submenu
};

class DeclarationWindow {
public:
    virtual ~DeclarationWindow() = default;

    virtual std::vector<FormCommand> commands() const { return {}; }
    // Entries of the help menu ("F1 Objaśnienia") after "Objaśnienia do formularza";
    // each runs the command of its name.
    virtual std::vector<FormCommand> helpMenuEntries() const { return {}; }
    // A toolbar command, a menu entry or a row button was chosen.
    virtual void command(FormSite&, const QString& /*name*/) {}
    // After the window's own steps when it is shown.
    virtual void afterShow(FormSite&) {}
    // After the user clicked a check box or radio button.
    virtual void boxClicked(FormSite&, int /*number*/) {}
    // A key the window did not use (Qt key and modifiers); true when consumed.
    virtual bool key(FormSite&, int /*key*/, int /*modifiers*/) { return false; }
    // Whether Page Up and Page Down turn the pages of a multi-page form; a form that
    // leaves them to its boxes answers false.
    virtual bool pageKeysTurnPages() const { return true; }

    // The window additions of a declaration; one adding nothing when it has none.
    static DeclarationWindow& of(Declaration& declaration);
};

} // namespace quarn::forms
