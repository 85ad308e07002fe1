/*
 * Draws a button as a gradient of 100 colour bands, rebuilt into a cached background image
 * whenever the size, colours or direction change. Painting puts the cached image down, then the
 * glyph and caption laid out by the alignment, then a one-pixel bevel. The glyph is stored with
 * its corner colour made transparent.
 */
#include "print/preview/GradientButton.h"

#include "print/preview/PreviewGlyphs.h"

#include <QPainter>

#include <cmath>

namespace quarn {

namespace {

// MulDiv: a × b ÷ c rounded to the nearest integer.
int mulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

int channel(int start, int end, int band)
{
    // Linear interpolation between start and end, truncated. From 255 to 128, band 50 gives 191
    // and band 99 gives 129, so the last band stops short of the end colour.
    return static_cast<int>(std::trunc(start + (end - start) / 100.0 * band));
}

} // namespace

TGradientButton::TGradientButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // Without focus the button never takes keyboard input away from the window it sits on.
    setFocusPolicy(Qt::NoFocus);
    resize(100, 40);
    // Builds the background now, so a first paint before any resize has an image to draw.
    rebuild();
}

QColor TGradientButton::bandColor(const QColor& start, const QColor& end, int band)
{
    return QColor(channel(start.red(), end.red(), band), channel(start.green(), end.green(), band),
                  channel(start.blue(), end.blue(), band));
}

void TGradientButton::setCaption(const QString& caption)
{
    setText(caption);
    rebuild();
}

void TGradientButton::setCaptionAlign(TCaptionAlign align)
{
    align_ = align;
    rebuild();
}

void TGradientButton::setDirection(TDirection direction)
{
    direction_ = direction;
    rebuild();
}

void TGradientButton::setColorStart(const QColor& colour)
{
    start_ = colour;
    rebuild();
}

void TGradientButton::setColorEnd(const QColor& colour)
{
    end_ = colour;
    rebuild();
}

void TGradientButton::setGlyph(const QImage& glyph)
{
    glyph_ = glyphs::transparentFromCorner(glyph);
    rebuild();
}

void TGradientButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    rebuild();
}

void TGradientButton::rebuild()
{
    // A zero-sized widget still gets a 1×1 image, so the painter always has a valid target.
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    background_ = QImage(w, h, QImage::Format_RGB32);
    QPainter p(&background_);
    for (int band = 0; band < 100; ++band) {
        const QColor colour = bandColor(start_, end_, band);
        if (direction_ == vertical) {
            // Each band ends where the next one begins, so the bands leave no gaps. With fewer
            // than 100 pixels some bands come out empty; for a height of 40, band 0 runs from 0 to
            // 0 and band 1 from 0 to 1.
            const int top = mulDiv(band, h, 100);
            p.fillRect(QRect(0, top, w, mulDiv(band + 1, h, 100) - top), colour);
        } else {
            const int left = mulDiv(band, w, 100);
            p.fillRect(QRect(left, 0, mulDiv(band + 1, w, 100) - left, h), colour);
        }
    }
    update();
}

void TGradientButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, background_);
    const bool pressed = isDown();
    // A pressed button draws its glyph and caption one pixel down and to the right.
    const int shift = pressed ? 1 : 0;
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(text());
    const int textHeight = text().isEmpty() ? 0 : fm.height();
    const int gw = glyph_.width();
    const int gh = glyph_.height();
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Disabled, QPalette::Text));
    switch (align_) {
    case taLeftJustify:
        if (!glyph_.isNull())
            p.drawImage(3 + shift, (height() - gh) / 2 + shift, glyph_);
        // A null glyph has width 0, so the caption then starts 6 pixels from the left.
        p.drawText(QRect(gw + 6 + shift, shift, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        break;
    case taRightJustify:
        if (!glyph_.isNull())
            p.drawImage(width() - gw - 3 + shift, (height() - gh) / 2 + shift, glyph_);
        p.drawText(QRect(shift, shift, width() - gw - 6, height()), Qt::AlignRight | Qt::AlignVCenter, text());
        break;
    case taCenter: {
        // The 3-pixel gap separates glyph and caption only when both are present.
        const int gap = (!glyph_.isNull() && textHeight > 0) ? 3 : 0;
        const int top = (height() - gh - gap - textHeight) / 2;
        if (!glyph_.isNull())
            p.drawImage((width() - gw) / 2 + shift, top + shift, glyph_);
        if (textHeight > 0)
            p.drawText(QPoint((width() - textWidth) / 2 + shift, top + gh + gap + fm.ascent() + shift), text());
        break;
    }
    }
    // The bevel: light above and left, dark below and right; turned over while pressed.
    const QColor light = pressed ? Qt::black : Qt::white;
    const QColor dark = pressed ? Qt::white : Qt::black;
    p.setPen(light);
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(dark);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

} // namespace quarn
