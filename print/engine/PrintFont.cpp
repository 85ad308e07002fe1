/*
 * Turns a font spec into a Qt font for a surface. The name goes through a fixed table of common
 * Windows family names, matched after trimming and upper-casing. The point size becomes a pixel
 * size at the surface's font resolution.
 */
#include "print/engine/PrintFont.h"

#include <QHash>

#include <cmath>

namespace quarn {

QString resolveFontFamily(const QString& name)
{
    static const QHash<QString, QString> families{
        {QStringLiteral("ARIAL"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("MS SANS SERIF"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("HELVETICA"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("TIMES NEW ROMAN"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("MS SERIF"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("TIMES"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("COURIER NEW"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("COURIER"), QStringLiteral("Liberation Mono")},
    };
    const QString trimmed = name.trimmed();
    // The key is upper-cased, so "arial " and "Arial" both find the same entry.
    const auto it = families.constFind(trimmed.toUpper());
    if (it != families.constEnd())
        return *it;
    // An unknown name comes back trimmed; an empty or blank name falls back to the sans family.
    return trimmed.isEmpty() ? QStringLiteral("Liberation Sans") : trimmed;
}

QFont makeSurfaceFont(const TMWFontSpec& spec, double fontResolution)
{
    QFont font(resolveFontFamily(spec.name));
    // Points to pixels as the classic drivers do: size × resolution ÷ 72, rounded.
    const int points = spec.size > 0 ? spec.size : 1;
    // Example: 10 points at 96 dpi gives 10·96/72 = 13.33, rounded to 13 pixels. A size of 0 or
    // less counts as 1 point.
    const double pixels = std::nearbyint(points * fontResolution / 72.0);
    // The pixel size is capped at 100000 and is at least 1, so an extreme resolution or size still
    // gives a usable value.
    font.setPixelSize(std::max(1, static_cast<int>(std::min(pixels, 100000.0))));
    font.setBold(spec.style & fsBold);
    font.setItalic(spec.style & fsItalic);
    font.setUnderline(spec.style & fsUnderline);
    font.setStrikeOut(spec.style & fsStrikeOut);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace quarn
