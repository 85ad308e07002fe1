#pragma once
// Units of the page engine and the rules that turn them into device pixels.
// Positions are kept in inches; a device turns inches into its own pixels with its
// resolution and the zoom, horizontally rounded and vertically truncated, the product
// formed in single precision as the original drivers did.

namespace quarn {

enum TMWMeasurement { mtInches, mtMM, mtPixels };

namespace units {

// Rounding to the nearest integer, halves to the even neighbour.
int roundHalfEven(double value);

// A value in the unit as inches, given the resolution (pixels per inch) of its direction.
double toInches(double value, TMWMeasurement unit, double resolution);
// Inches in the unit; pixels by the resolution, untruncated.
double fromInches(double inches, TMWMeasurement unit, double resolution);

// Inches as device pixels: horizontally rounded, vertically truncated.
int horizontalPixels(double resolution, double inches, float zoom);
int verticalPixels(double resolution, double inches, float zoom);

} // namespace units
} // namespace quarn
