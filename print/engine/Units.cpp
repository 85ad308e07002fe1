/*
 * Converts values between the engine's units and inches, and inches into device pixels.
 * Millimetres use 25.4 per inch, and pixels use the resolution of their direction. Device pixels
 * are resolution × inches × zoom formed in float and clamped to ±1e8. They are then rounded
 * horizontally and truncated vertically.
 */
#include "print/engine/Units.h"

#include <cmath>

namespace quarn::units {

int roundHalfEven(double value)
{
    // Values beyond ±2e9 are clamped before the int conversion, and a NaN fails the first test and
    // gives −2e9. nearbyint in the default rounding mode sends 2.5 to 2 and 3.5 to 4.
    constexpr double limit = 2.0e9;
    if (!(value > -limit))
        return -static_cast<int>(limit);
    if (value > limit)
        return static_cast<int>(limit);
    return static_cast<int>(std::nearbyint(value));
}

double toInches(double value, TMWMeasurement unit, double resolution)
{
    switch (unit) {
    case mtInches:
        return value;
    case mtMM:
        return value / 25.4;
    case mtPixels:
        // A resolution of zero or less gives 0 instead of dividing by it.
        return resolution > 0 ? value / resolution : 0.0;
    }
    return value;
}

double fromInches(double inches, TMWMeasurement unit, double resolution)
{
    switch (unit) {
    case mtInches:
        return inches;
    case mtMM:
        return inches * 25.4;
    case mtPixels:
        return inches * resolution;
    }
    return inches;
}

namespace {
// Keeps a wild coordinate from overflowing the integer conversion.
float clampPixels(float value)
{
    constexpr float limit = 1.0e8f;
    if (!(value > -limit))
        return -limit;
    return value < limit ? value : limit;
}
} // namespace

int horizontalPixels(double resolution, double inches, float zoom)
{
    const float product = clampPixels(static_cast<float>(resolution) * static_cast<float>(inches) * zoom);
    // For example, 0.51 in at 96 ppi and zoom 1 gives 48.96, which becomes 49 pixels here and 48
    // in verticalPixels.
    return static_cast<int>(std::nearbyint(product));
}

int verticalPixels(double resolution, double inches, float zoom)
{
    const float product = clampPixels(static_cast<float>(resolution) * static_cast<float>(inches) * zoom);
    return static_cast<int>(std::trunc(product));
}

} // namespace quarn::units
