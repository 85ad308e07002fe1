#pragma once
// Rounding of amounts, half away from zero. Both routines add a tiny excess to the
// half so that amounts whose decimal half has no exact binary form (1.005, 2.675,
// 0.285) still round up, as they would on paper.

namespace quarn {

// The half plus its excess; the double nearest to 0.500000000001.
inline constexpr double kExcessHalf = 0.500000000001;

// The nearest multiple of step (step > 0): 1 full złoty, 0.1 ten grosze,
// 0.01 grosze, 0.0001 for ratios.
double RoundToStep(double step, double amount);

// Whole grosze. Multiplies by 100 and divides at the end, so it may differ from
// RoundToStep(0.01, x) in the last bit.
double RoundToGrosze(double amount);

} // namespace quarn
