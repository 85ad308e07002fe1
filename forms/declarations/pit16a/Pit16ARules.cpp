// The calculation of PIT-16A: a contribution is never negative. The amounts paid and
// deducted of a month are independent of each other; a deduction above the payment
// is left as typed (the checks point it out).

#include "Pit16A.h"

#include "forms/model/Calc.h"

namespace quarn::forms {

void recalcPit16A(BoxModel& boxes)
{
    Rules r(boxes);
    for (int n = Pit16A::paidBox(1); n <= Pit16A::deductedBox(12); ++n)
        r.set(n, Positive(r.V(n)));
}

} // namespace quarn::forms
