#pragma once
// What makes one declaration type: its layout of boxes, its initial values and its
// calculation rules. A declaration module implements this and adds a row for its class
// to the server's class table (FormClass).

#include "FormLayout.h"

#include <QString>

namespace quarn::forms {

class Form;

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
};

} // namespace quarn::forms
