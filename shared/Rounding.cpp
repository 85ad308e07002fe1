#include "Rounding.h"

#include <cmath>

namespace quarn {
namespace {

// The amount's binary form and one multiplication or division put a quotient at most
// about 3·2^-53 of itself away from the decimal it stands for; 2^-50 covers that with
// room, and stays below the gap (10^-15 of the quotient) between a half and its
// nearest neighbour written with fifteen significant digits.
constexpr double kRelativeExcess = 0x1p-50;
// Below this quotient the fixed excess is the larger one.
constexpr double kFixedExcessLimit = 1e-12 / kRelativeExcess;
// The excess never grows beyond a sixteenth: from about 10^14 on, a quotient has no
// decimal half that a fifteen-digit amount could mean, and a whole quotient of 10^15
// must not be pushed up to the next one.
constexpr double kLargestExcess = 0.0625;

// 1/step when that is a whole number (within the error of the step's binary form),
// else 0. The common steps are answered without a division.
double wholeInverse(double step)
{
    if (step == 0.01)
        return 100.0;
    if (step == 0.1)
        return 10.0;
    if (step == 0.0001)
        return 10000.0;
    if (!(step < 1.0))
        return 0.0;
    const double inverse = 1.0 / step;
    const double k = std::nearbyint(inverse);
    return std::fabs(inverse - k) <= k * kRelativeExcess ? k : 0.0;
}

} // namespace

double RoundQuotient(double q)
{
    if (q < kFixedExcessLimit)
        return std::trunc(q + kExcessHalf);
    const double excess = q * kRelativeExcess;
    return std::trunc(q + (0.5 + (excess < kLargestExcess ? excess : kLargestExcess)));
}

double RoundToStep(double step, double amount)
{
    if (amount == 0.0)
        return 0.0;
    if (!(step > 0.0))
        return amount; // no caller passes such a step; leave the amount alone
    const double sign = amount >= 0.0 ? 1.0 : -1.0;
    if (step == 1.0)
        return RoundQuotient(std::fabs(amount)) * sign + 0.0;
    // Multiplying by a whole inverse and dividing by it at the end keeps both the
    // quotient and the result within one rounding of their decimal values.
    if (const double k = wholeInverse(step); k > 0.0)
        return RoundQuotient(std::fabs(amount) * k) * sign / k + 0.0; // + 0.0: no negative zero
    return RoundQuotient(std::fabs(amount) / step) * sign * step + 0.0;
}

double RoundToGrosze(double amount)
{
    if (amount == 0.0)
        return 0.0;
    const double sign = amount > 0.0 ? 1.0 : -1.0;
    return RoundQuotient(std::fabs(amount) * 100.0) * sign / 100.0 + 0.0;
}

} // namespace quarn
