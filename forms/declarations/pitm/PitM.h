#pragma once
// PIT-M, the attachment of PIT-36 listing the income of minor children that is taxed
// together with the parents' income, and the part of it that falls to the parent
// filing (half when the right to the children's income belongs to both parents).

#include "forms/model/Declaration.h"

namespace quarn::forms {

class BoxModel;

class PitM : public Declaration {
public:
    FormLayout layout() const override;
    // The year 2000; the children's income belongs to both parents.
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;
};

void recalcPitM(BoxModel& boxes);

} // namespace quarn::forms
