#pragma once
// The small pictures on the preview window's buttons, painted in code. The top-left
// pixel of each is the background, which the buttons treat as transparent.

#include <QImage>

namespace quarn::glyphs {

// The picture with every pixel of its top-left pixel's colour made transparent.
QImage transparentFromCorner(const QImage& glyph);

QImage close();
QImage printer();
QImage save();
QImage first();
QImage previous();
QImage next();
QImage last();

} // namespace quarn::glyphs
