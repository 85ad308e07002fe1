#pragma once
// Colours a reader can tell apart: the contrast ratio of two colours as accessibility
// guidelines measure it (1 to 21), a colour moved lighter or darker until it stands out
// from its background, and the colours of the form boxes taken from the desktop's
// palette, light or dark.

#include <QColor>
#include <QPalette>

namespace quarn::forms {

// What text and marks must reach against their background.
inline constexpr double kReadableContrast = 4.5;

// (L1 + 0.05) / (L2 + 0.05) of the colours' relative luminances, the lighter first.
double contrastRatio(const QColor& a, const QColor& b);

// preferred when it stands out from background by at least 4.5:1; otherwise black or
// white, whichever stands out more. A yellow focus on a dark palette then keeps black
// text instead of the palette's white.
QColor readableTextOn(const QColor& background, const QColor& preferred);

// wanted with its hue kept, made darker on a light background or lighter on a dark one
// just as far as needed to stand out from background by at least 4.5:1: a dark blue
// stays dark blue on white and becomes a light blue on a dark grey.
QColor readableOn(const QColor& background, const QColor& wanted);

// The boxes' backgrounds taken from a palette: the normal one is the palette's base,
// a computed box has the button face, and the focus is yellow in a light palette and
// a dark yellow mixed into the base in a dark one, so the palette's own text colour
// stays readable on it.
struct BoxBackgrounds {
    QColor normal;
    QColor focus;
    QColor computed;
};
BoxBackgrounds boxBackgrounds(const QPalette& palette);

} // namespace quarn::forms
