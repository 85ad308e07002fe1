#pragma once
// A text written into a frame of a given width (a text item clipped to its width): the
// font is made smaller point by point, down to a size still read without effort, until
// the text fits; only what then still does not fit is cut at the frame's edge.

#include <QString>

namespace quarn {

class TMWPrintObject;

inline constexpr int kSmallestFitPoints = 6;

// Leaves the engine's font at the size chosen (never larger than it was) and the text
// as it is to be written; false when it had to be cut. `drop`: how much lower the
// smaller text is to be written so that it stands on the same line as the others.
bool fitText(TMWPrintObject& report, QString& text, double width, double& drop);

} // namespace quarn
