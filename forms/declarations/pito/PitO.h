#pragma once
// PIT-O, the attachment listing the deductions from income (section B) and from the
// tax (section C) of the taxpayer and the spouse, each deduction of C.2 capped by its
// statutory limit. PIT-36, PIT-37 and PIT-28 keep it inside themselves and take its
// totals 27, 28, 46 and 47.

#include "forms/model/Declaration.h"

namespace quarn::forms {

class BoxModel;

class PitO : public Declaration {
public:
    FormLayout layout() const override;
    // The year 2000.
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;

    // The spouse takes part while named: the surname in box 7 is not blank.
    static bool spouseNamed(const BoxModel& boxes);
};

// The calculation of PIT-O on its boxes. The spouse's boxes count only while the
// spouse is named; what was typed in them stays.
void recalcPitO(BoxModel& boxes);

} // namespace quarn::forms
