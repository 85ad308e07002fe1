/*
 * Gives the calculation rules their reads and writes of box values. Spouse boxes are counted or
 * skipped as spouseCounted_ says, and sums are rounded to grosze term by term.
 */
#include "Calc.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace quarn::forms {

Extended SumOf(std::initializer_list<Extended> numbers)
{
    Extended sum = 0;
    // Each term is rounded to grosze before it is added, so the sum is a sum of rounded amounts.
    for (Extended x : numbers)
        sum += RoundToGrosze(static_cast<double>(x));
    return sum;
}

Extended Rules::V(int n) const
{
    const Box* b = boxes_.find(n);
    if (!b || b->kind() != BoxKind::Numeric)
        return 0;
    if (!spouseCounted_ && b->isSpouse())
        return 0;
    const double v = b->value();
    return v < 0 && b->refusesNegative() ? 0 : v;
}

void Rules::set(int n, Extended x)
{
    const double d = static_cast<double>(x);
    // A result that is not finite stops the calculation with an error naming the box, instead of
    // being refused quietly by setValue.
    if (!std::isfinite(d))
        throw std::range_error("Przekroczony zakres liczby w poz. " + std::to_string(n));
    Box* b = boxes_.find(n);
    // Missing boxes are skipped. When the spouse is not counted, the spouse's input boxes are left
    // alone, but computed spouse boxes are still written.
    if (!b || (!spouseCounted_ && b->isSpouse() && b->role() != BoxRole::Computed))
        return;
    b->setValue(d);
}

Extended Rules::held(int n, Extended x) const
{
    const Box* b = boxes_.find(n);
    return roundToDecimals(static_cast<double>(x), b ? b->decimals() : 2);
}

Extended Rules::Sum(std::initializer_list<int> boxNumbers) const
{
    Extended sum = 0;
    for (int n : boxNumbers)
        sum += RoundToGrosze(static_cast<double>(V(n)));
    return sum;
}

} // namespace quarn::forms
