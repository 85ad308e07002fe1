/*
 * Adds amounts the way the declarations add boxes: each term goes through RoundToGrosze before it
 * is added. Rules writes a box only with a finite value, and its error names the box.
 */
#include "Calc.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace quarn::forms {

Extended SumOf(std::initializer_list<Extended> numbers)
{
    Extended sum = 0;
    for (Extended x : numbers)
        sum += RoundToGrosze(static_cast<double>(x));
    return sum;
}

// A result such as an overflowed product is refused here, so no box ever holds infinity or NaN.
void Rules::set(int n, Extended x)
{
    const double d = static_cast<double>(x);
    if (!std::isfinite(d))
        throw std::range_error("Przekroczony zakres liczby w poz. " + std::to_string(n));
    boxes_.setValue(n, d);
}

Extended Rules::Sum(std::initializer_list<int> boxNumbers) const
{
    Extended sum = 0;
    for (int n : boxNumbers)
        sum += RoundToGrosze(boxes_.value(n));
    return sum;
}

} // namespace quarn::forms
