// The calculation of PIT-M: income and loss per source, the totals, and the part of
// the children's income and advances that falls to the parent filing.

#include "PitM.h"

#include "forms/model/Calc.h"

namespace quarn::forms {

void recalcPitM(BoxModel& boxes)
{
    Rules r(boxes);
    for (int n = 6; n <= 23; ++n)
        r.set(n, Positive(r.V(n)));

    // Pensions have no costs.
    r.set(7, r.V(6));
    for (int revenue : {9, 14, 19}) {
        const Extended difference = r.V(revenue) - r.V(revenue + 1);
        r.set(revenue + 2, Positive(difference));
        r.set(revenue + 3, Loss(difference));
    }

    // Losses are only shown: they are not totalled and do not lower the income.
    r.set(24, r.Sum({6, 9, 14, 19}));
    r.set(25, r.Sum({10, 15, 20}));
    r.set(26, r.Sum({7, 11, 16, 21}));
    r.set(27, r.Sum({8, 13, 18, 23}));

    // Both parents entitled: each takes half.
    const bool bothParents = r.checked(28);
    r.set(29, bothParents ? RoundToGrosze(static_cast<double>(r.V(26) / 2)) : r.V(26));
    r.set(30, bothParents ? RoundToGrosze(static_cast<double>(r.V(27) / 2)) : r.V(27));
}

} // namespace quarn::forms
