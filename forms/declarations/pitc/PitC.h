#pragma once
// PIT-C, the attachment of PIT-36 computing the exempt part of business income: the
// income shared in proportion to the exempt revenue, the share in whole percent.

#include "forms/model/Declaration.h"

namespace quarn::forms {

class BoxModel;

class PitC : public Declaration {
public:
    FormLayout layout() const override;
    // Nothing of its own.
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;
};

void recalcPitC(BoxModel& boxes);

// The whole percent (rounded down) that `part` makes of `whole`, both amounts in
// grosze, computed exactly; 0 when the whole is not above zero.
int wholePercent(double part, double whole);

} // namespace quarn::forms
