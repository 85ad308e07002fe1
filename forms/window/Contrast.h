#pragma once
// Colours a reader can tell apart: the contrast ratio of two colours as accessibility
// guidelines measure it (1 to 21), and a text colour readable on a given background.

#include <QColor>

namespace quarn::forms {

// (L1 + 0.05) / (L2 + 0.05) of the colours' relative luminances, the lighter first.
double contrastRatio(const QColor& a, const QColor& b);

// preferred when it stands out from background by at least 4.5:1; otherwise black or
// white, whichever stands out more. A yellow focus on a dark palette then keeps black
// text instead of the palette's white.
QColor readableTextOn(const QColor& background, const QColor& preferred);

} // namespace quarn::forms
