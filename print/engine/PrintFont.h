#pragma once
// The font of the page engine: name, size in points, colour and style, and how a
// surface turns it into a Qt font. The Windows names that scripts and forms use
// resolve to the metric-compatible Liberation families, so a text measured on the
// preview page is as wide on paper.

#include "print/engine/FontStyle.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>

namespace quarn {

struct TMWFontSpec {
    QString name = QStringLiteral("Arial");
    int size = 10; // points
    QColor color = Qt::black;
    std::uint8_t style = 0; // TFontStyle bits
    bool operator==(const TMWFontSpec&) const = default;
};

// The family a font name stands for on this system: "Arial" and "MS Sans Serif" give
// Liberation Sans, "Times New Roman" Liberation Serif, "Courier New" Liberation Mono
// (names compared without regard to case); any other name is kept for fontconfig.
QString resolveFontFamily(const QString& name);

// The font on a surface whose fonts are sized at fontResolution pixels per inch.
QFont makeSurfaceFont(const TMWFontSpec& spec, double fontResolution);

} // namespace quarn
