#pragma once
// PIT-D, the attachment on housing expenses: what a taxpayer deducts from income (or
// from flat-rate revenue) for building flats to let and for their own housing in
// 1992-2000, and the housing reliefs deducted from the tax (land, cooperative
// contributions, building, housing savings, renovation), each within its statutory
// limit. PIT-37, PIT-36 and PIT-28 open it and read its totals back.

#include "forms/model/Declaration.h"

namespace quarn::forms {

class BoxModel;

class PitD : public Declaration {
public:
    FormLayout layout() const override;
    // "brak": no investment in flats to let.
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;

    // The radio buttons of the number of investments in flats to let.
    static constexpr int kNoInvestment = 27;
    static constexpr int kOneInvestment = 227;
    static constexpr int kMoreInvestments = 327;
    // The renovation check boxes: flat, building (or renovation fund), gas installation.
    static constexpr int kFlat = 87;
    static constexpr int kBuilding = 88;
    static constexpr int kGas = 89;
};

// The calculation of PIT-D on its boxes. A failure stops it at that step; earlier
// steps keep their results.
void recalcPitD(BoxModel& boxes);

// The renovation limit for 2000-2002 by what was renovated.
double renovationLimit(bool flat, bool building, bool gas);

} // namespace quarn::forms
