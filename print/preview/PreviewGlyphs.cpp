/*
 * Paints the preview buttons' pictures into small RGB32 images filled with a magenta background,
 * and makes a picture's background transparent by matching every pixel against its top-left one.
 * None of the shapes drawn here reaches pixel (0, 0), so in each glyph that pixel holds the
 * background colour.
 */
#include "print/preview/PreviewGlyphs.h"

#include <QPainter>
#include <QPolygon>

namespace quarn::glyphs {

namespace {

const QColor kBackground(255, 0, 255);

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

// An arrow pointing left or right, with an optional bar at its tip.
QImage arrow(bool right, bool bar)
{
    // The 12 by 12 triangle spans rows 1 to 11; the bar, two pixels wide, sits at x 9 for a right
    // arrow and x 0 for a left one, starting at row 1 so the corner stays background.
    QImage image = blank(12, 12);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (right)
        p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(9, 6), QPoint(3, 11)}));
    else
        p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(2, 6), QPoint(8, 11)}));
    if (bar)
        p.drawRect(right ? QRect(9, 1, 2, 10) : QRect(0, 1, 2, 10));
    return image;
}

} // namespace

QImage transparentFromCorner(const QImage& glyph)
{
    // Converted to ARGB32 so there is an alpha channel and every scan line holds 32-bit QRgb
    // values that can be rewritten in place; a null picture comes back null.
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    // Any pixel of exactly this colour, anywhere in the picture, becomes fully transparent, not
    // only the border.
    const QRgb transparent = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == transparent)
                row[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

QImage close()
{
    QImage image = blank(16, 16);
    QPainter p(&image);
    p.setPen(QPen(QColor(160, 0, 0), 3));
    p.drawLine(3, 3, 12, 12);
    p.drawLine(12, 3, 3, 12);
    return image;
}

QImage printer()
{
    QImage image = blank(20, 18);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(5, 1, 9, 6);   // paper going in
    p.setBrush(QColor(96, 96, 96));
    p.drawRect(1, 7, 17, 6);  // the printer
    p.setBrush(Qt::white);
    p.drawRect(4, 12, 11, 5); // the printed sheet
    p.setPen(QColor(0, 160, 0));
    p.drawPoint(15, 9);
    return image;
}

QImage save()
{
    QImage image = blank(18, 18);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(QColor(40, 70, 150));
    p.drawRect(1, 1, 15, 15);   // the diskette
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 9, 6);     // its label
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 10, 9, 6);    // its shutter
    return image;
}

QImage first()
{
    return arrow(false, true);
}

QImage previous()
{
    return arrow(false, false);
}

QImage next()
{
    return arrow(true, false);
}

QImage last()
{
    return arrow(true, true);
}

} // namespace quarn::glyphs
