// Lines, frames, filled boxes, rounded rectangles and pictures.
#include "print/engine/PrintObject.h"

#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace quarn {

// Line widths are printer pixels: the preview page scales them down by the ratio of its
// sheet to the printer's printable width; 0 is the device's thinnest line.
int TMWPrintObject::penWidth(int width) const
{
    // Multiplies by the ratio of sheet pixels to printer printable pixels, then by the zoom.
    // Example: a preview sheet of 816 pixels, a printable width of 4800 and width 12 at zoom 1
    // give 12·816/4800 = 2.04, truncated to 2.
    const double scaled = width * static_cast<double>(surface_.measures.physicalWidth) / printerPrintableWidth()
                          * static_cast<double>(zoom_);
    // Clamped to 0..100000 before truncation, so negative or huge widths still give a valid int; 0
    // stays the device's thinnest line.
    return static_cast<int>(std::trunc(std::clamp(scaled, 0.0, 100000.0)));
}

void TMWPrintObject::DrawLine(int width, double x1, double y1, double x2, double y2)
{
    if (!active_)
        return;
    // While recording, the coordinates are stored as inches converted from the script's unit, and
    // nothing is drawn.
    if (recording_) {
        record(TMWLine{width, inchesX(x1), inchesY(y1), inchesX(x2), inchesY(y2)});
        return;
    }
    // Replaying with no open painter draws nothing.
    if (!painter_)
        return;
    const TMWDeviceMeasures& m = surface_.measures;
    QPen pen(state_.pen);
    pen.setWidth(penWidth(width));
    painter_->setPen(pen);
    // Subtracting the device's unprintable left and top offsets makes the same inch land on the
    // same spot of the sheet on every device.
    painter_->drawLine(pixelX(x1) - m.offsetLeft, pixelY(y1) - m.offsetTop, pixelX(x2) - m.offsetLeft,
                       pixelY(y2) - m.offsetTop);
}

void TMWPrintObject::DrawFrame(int width, double x1, double y1, double x2, double y2)
{
    // Width 0 draws no frame at all, while DrawLine treats width 0 as the thinnest line.
    if (!active_ || width == 0)
        return;
    // Each of the four edges goes through DrawLine, so each one is recorded as its own line
    // command.
    DrawLine(width, x1, y1, x2, y1);
    DrawLine(width, x2, y1, x2, y2);
    DrawLine(width, x2, y2, x1, y2);
    DrawLine(width, x1, y2, x1, y1);
}

void TMWPrintObject::FillBox(int width, const QColor& colour, double x1, double y1, double x2, double y2)
{
    // Works only while recording; a filled box asked for outside a recording is dropped.
    if (!active_ || !recording_)
        return;
    // The fill colour is the background only for the fill and its optional frame. It is then put
    // back both in the recording and in state_, so later texts keep the old background.
    const QColor previous = state_.background;
    record(TMWBColor{colour});
    state_.background = colour;
    // The corners are stored as preview pixels at zoom 1, not as inches; on replay, drawRoundRect
    // rescales them with scaledRectPixels.
    record(TMWFillRect{previewPixelsX(inchesX(x1)), previewPixelsY(inchesY(y1)), previewPixelsX(inchesX(x2)),
                       previewPixelsY(inchesY(y2))});
    if (width != 0)
        DrawFrame(width, x1, y1, x2, y2);
    record(TMWBColor{previous});
    state_.background = previous;
}

void TMWPrintObject::DrawRoundFrame(int width, double x1, double y1, double x2, double y2, double radius)
{
    if (!active_ || !recording_)
        return;
    // The radius is converted like an X coordinate; filled false draws the outline only.
    record(TMWRoundFrameRect{width, previewPixelsX(inchesX(radius)), previewPixelsX(inchesX(x1)),
                             previewPixelsY(inchesY(y1)), previewPixelsX(inchesX(x2)), previewPixelsY(inchesY(y2)),
                             false});
}

void TMWPrintObject::FillRoundBox(int width, const QColor& colour, double x1, double y1, double x2, double y2,
                                  double radius)
{
    if (!active_ || !recording_)
        return;
    const QColor background = state_.background;
    const QColor pen = state_.pen;
    record(TMWBColor{colour});
    state_.background = colour;
    // With width 0 the pen also takes the fill colour, so the outline merges with the fill; the
    // previous pen is recorded back afterwards.
    if (width == 0) {
        record(TMWPColor{colour});
        state_.pen = colour;
    }
    record(TMWRoundFrameRect{width, previewPixelsX(inchesX(radius)), previewPixelsX(inchesX(x1)),
                             previewPixelsY(inchesY(y1)), previewPixelsX(inchesX(x2)), previewPixelsY(inchesY(y2)),
                             true});
    record(TMWBColor{background});
    state_.background = background;
    if (width == 0) {
        record(TMWPColor{pen});
        state_.pen = pen;
    }
}

void TMWPrintObject::drawRoundRect(const TMWRoundFrameRect& r)
{
    if (!painter_)
        return;
    const TMWDeviceMeasures& m = surface_.measures;
    // The right and bottom edges are pulled in by one pixel. normalized() turns reversed corners
    // into a rectangle with positive size.
    const QRect rect = QRect(QPoint(scaledRectPixels(r.x1) - m.offsetLeft, scaledRectPixels(r.y1) - m.offsetTop),
                             QPoint(scaledRectPixels(r.x2) - m.offsetLeft - 1,
                                    scaledRectPixels(r.y2) - m.offsetTop - 1))
                           .normalized();
    QPen pen(state_.pen);
    pen.setWidth(penWidth(r.width));
    painter_->setPen(pen);
    painter_->setBrush(r.filled ? QBrush(state_.background) : QBrush(Qt::NoBrush));
    // Half of the rescaled radius is used as the corner radius on both axes, in absolute device
    // pixels.
    const double corner = scaledRectPixels(r.radius) / 2.0;
    painter_->drawRoundedRect(rect, corner, corner, Qt::AbsoluteSize);
    // The brush is reset so that shapes drawn later are not filled.
    painter_->setBrush(Qt::NoBrush);
}

void TMWPrintObject::DrawPicture(const TMWPictureRef& picture, double x, double y, double w, double h)
{
    // A null picture is ignored, and pictures are only recorded, never drawn here.
    if (!active_ || !recording_ || !picture)
        return;
    // −1 keeps its meaning: the picture's own size, or centred on the sheet.
    const auto convert = [](double v, double inches) { return v == -1 ? -1.0 : inches; };
    // Each of x, y, w and h that is exactly -1 is stored as -1 rather than converted.
    record(TMWGraphic{picture, convert(x, inchesX(x)), convert(y, inchesY(y)), convert(w, inchesX(w)),
                      convert(h, inchesY(h))});
}

void TMWPrintObject::drawPictureNow(const TMWGraphic& graphic)
{
    const TMWPicture& picture = *graphic.picture;
    // An undrawable picture throws with its own error text before the painter check, so it fails
    // even when no painter is open.
    if (!picture.drawable())
        throw std::runtime_error(picture.error().toStdString());
    if (!painter_)
        return;
    const TMWDeviceMeasures& m = surface_.measures;
    // Converts picture pixels, taken at screen resolution, to device pixels. Example: a 600 dpi
    // printer, a 96 dpi screen and zoom 1 give a ratio of 6.25, so a picture 100 pixels wide
    // becomes 625.
    const double ratio = std::max(m.resolutionX, m.resolutionY) / screenResolution_ * static_cast<double>(zoom_);
    const int width = graphic.w == -1 ? static_cast<int>(std::trunc(picture.width() * ratio)) : pixelX(graphic.w);
    const int height = graphic.h == -1 ? static_cast<int>(std::trunc(picture.height() * ratio)) : pixelY(graphic.h);
    // x of -1 centres the picture: half of (the sheet width at zoom − the picture width − the left
    // offset). y of -1 is handled the same way on the vertical axis.
    const int left = graphic.x == -1
                         ? (static_cast<int>(m.physicalWidth * static_cast<double>(zoom_)) - width - m.offsetLeft) / 2
                         : pixelX(graphic.x) - m.offsetLeft;
    const int top = graphic.y == -1
                        ? (static_cast<int>(m.physicalHeight * static_cast<double>(zoom_)) - height - m.offsetTop) / 2
                        : pixelY(graphic.y) - m.offsetTop;
    painter_->drawImage(QRect(left, top, width, height), picture.image());
}

} // namespace quarn
