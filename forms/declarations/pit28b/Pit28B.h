#pragma once
// PIT-28B, the attachment of PIT-28 for up to two civil partnerships of natural
// persons: each partnership's data, its revenue per flat rate and the taxpayer's
// percentage share in it, giving the taxpayer's part per rate; then the taxpayer's
// parts of both added up per rate (59-63), which PIT-28 totals from its four PIT-28B.

#include "forms/model/Declaration.h"

namespace quarn::forms {

class BoxModel;

class Pit28B : public Declaration {
public:
    FormLayout layout() const override;
    // A new PIT-28B has no initial values.
    void setDefaultValues(Form&) override {}
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;

    // The second partnership's boxes lie this many numbers after the first's.
    static constexpr int kSecondPartnership = 26;
};

// The calculation of PIT-28B on its boxes. A share above 100 % counts as 100 %: the
// taxpayer's part of a partnership is never more than the partnership's revenue.
void recalcPit28B(BoxModel& boxes);

} // namespace quarn::forms
