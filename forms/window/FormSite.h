#pragma once
// What a declaration's own commands may ask of the form window it runs in: its model,
// the form object, recalculation, pages, its own buttons and menus.

#include "interfaces/IQuarnDruk.h"

#include <QString>

namespace quarn::forms {

class Form;

class FormSite {
public:
    virtual Form& form() = 0;
    // The form object (component) this window serves, for importers, attachments and
    // the print manager.
    virtual IQuarnDruk* formObject() = 0;
    // Recalc as the window runs it: a failure is shown in an error box.
    virtual void recalc() = 0;
    // Activates page n (1-based) when it exists, then focuses that page's first box.
    virtual void showPage(int page) = 0;
    virtual int activePage() const = 0; // 1-based
    // A row button, a toolbar command or a menu entry (a submenu with its entries).
    virtual void setButtonVisible(const QString& name, bool visible) = 0;
    // Pops up the menu of a toolbar command under its button.
    virtual void popupCommandMenu(const QString& commandName) = 0;

protected:
    ~FormSite() = default;
};

} // namespace quarn::forms
