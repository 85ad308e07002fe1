#pragma once
// What makes one declaration type: its layout of boxes, its initial values and its
// calculation rules, and what its window adds to the base form window (toolbar
// commands with their menus, keys, steps after showing, reactions to clicks). A
// declaration module implements this and names its factory in the server's class
// table (FormClass).

#include "FormLayout.h"

#include <QString>

#include <vector>

namespace quarn::forms {

class Form;
class FormSite;

// A toolbar button of a declaration, placed after "F8 Drukuj" (e.g. "F9 Załączniki"
// with the attachments menu). With menu entries the button and its key pop the menu
// up under the button; without, they run the command of that name.
struct FormCommand {
    QString name;
    QString caption;
    int key = 0; // a Qt::Key without modifiers, 0 for none
    std::vector<FormCommand> menu;
};

class Declaration {
public:
    virtual ~Declaration() = default;

    // The boxes, in creation order, with their pages, sections and rows.
    virtual FormLayout layout() const = 0;
    // The type's initial values, put into freshly emptied boxes.
    virtual void setDefaultValues(Form& form) = 0;
    // The calculation rules, run once. A failure throws: the steps before it keep
    // their results.
    virtual void recalc(Form& form) = 0;

    // Window additions; none by default.
    virtual std::vector<FormCommand> commands() const { return {}; }
    // A toolbar command, a menu entry or a row button was chosen.
    virtual void command(FormSite&, const QString& /*name*/) {}
    // After the window's own steps when it is shown.
    virtual void afterShow(FormSite&) {}
    // After the user clicked a check box or radio button.
    virtual void boxClicked(FormSite&, int /*number*/) {}
    // A key the window did not use (Qt key and modifiers); true when consumed.
    virtual bool key(FormSite&, int /*key*/, int /*modifiers*/) { return false; }
};

} // namespace quarn::forms
