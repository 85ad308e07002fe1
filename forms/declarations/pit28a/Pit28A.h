#pragma once
// PIT-28A, the attachment of PIT-28 for one business run under the taxpayer's own
// name: its identification and its revenue at each of the five flat rates. PIT-28
// totals boxes 9-13 of its four PIT-28A into its own revenue table.

#include "forms/model/Declaration.h"

namespace quarn::forms {

class BoxModel;

class Pit28A : public Declaration {
public:
    FormLayout layout() const override;
    // A new PIT-28A has no initial values.
    void setDefaultValues(Form&) override {}
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;
};

// The calculation of PIT-28A on its boxes.
void recalcPit28A(BoxModel& boxes);

} // namespace quarn::forms
