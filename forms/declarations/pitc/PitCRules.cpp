// The calculation of PIT-C: the revenue, the income, the exempt share of the revenue
// in whole percent, and the same share of the income.

#include "PitC.h"

#include "forms/model/Calc.h"

#include <cmath>

namespace quarn::forms {

int wholePercent(double part, double whole)
{
    // In whole grosze, so a share of exactly 29 % is 29, not 28.999... cut to 28.
    const long long p = std::llround(part * 100);
    const long long w = std::llround(whole * 100);
    if (w <= 0 || p <= 0)
        return 0;
    return static_cast<int>(p * 100 / w);
}

void recalcPitC(BoxModel& boxes)
{
    Rules r(boxes);
    r.set(5, Positive(r.V(5)));
    r.set(6, Positive(r.V(6)));
    r.set(7, SumOf({r.V(5), r.V(6)}));

    r.set(8, Positive(r.V(8)));
    r.set(9, Positive(r.V(7) - r.V(8)));

    r.set(10, wholePercent(static_cast<double>(r.V(6)), static_cast<double>(r.V(7))));
    r.set(11, RoundToGrosze(static_cast<double>(r.V(9) * (r.V(10) / 100))));
}

} // namespace quarn::forms
