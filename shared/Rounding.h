#pragma once
// Rounding of amounts, half away from zero. A decimal half has no exact binary form
// (1.005, 2.675, 1638.85 are all stored a little below their half), so both routines
// add a small excess to the half: 10^-12 for small quotients, and for larger ones a
// margin proportional to the quotient that exceeds the error of the amount's own
// binary form and of the division, so every half written with up to fifteen digits
// rounds up, as it does on paper.

namespace quarn {

// The half plus its fixed excess; the double nearest to 0.500000000001.
inline constexpr double kExcessHalf = 0.500000000001;

// The whole number nearest a non-negative quotient, a half (within the excess) up.
double RoundQuotient(double q);

// The nearest multiple of step (step > 0): 1 full złoty, 0.1 ten grosze,
// 0.01 grosze, 0.0001 for ratios. A result is the double nearest to the decimal
// multiple whenever the step is 1/k for a whole k (1, 0.1, 0.01, 0.0001, 0.05).
double RoundToStep(double step, double amount);

// Whole grosze. Multiplies by 100 and divides at the end.
double RoundToGrosze(double amount);

} // namespace quarn
