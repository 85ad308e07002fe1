#include "Rounding.h"

#include <cmath>

namespace quarn {

double RoundToStep(double step, double amount)
{
    if (amount == 0.0)
        return 0.0;
    if (!(step > 0.0))
        return amount; // no caller passes such a step; leave the amount alone
    const double sign = amount >= 0.0 ? 1.0 : -1.0;
    const double q = std::fabs(amount) / step + kExcessHalf;
    return std::trunc(q) * sign * step + 0.0; // + 0.0 turns a negative zero into 0
}

double RoundToGrosze(double amount)
{
    if (amount == 0.0)
        return 0.0;
    const double sign = amount > 0.0 ? 1.0 : -1.0;
    const double q = std::fabs(amount) * 100.0 + kExcessHalf;
    return std::trunc(q) * sign / 100.0 + 0.0;
}

} // namespace quarn
