// Writing texts: single texts at a position, aligned texts and wrapped texts.
#include "print/engine/LineBreaker.h"
#include "print/engine/PrintObject.h"

#include <QPainter>

#include <cmath>

namespace quarn {

// Writes with the current background and the Transparent setting.
void TMWPrintObject::WriteText(const QString& text, double y, double x)
{
    writeText(text, y, x, state_.background, Transparent);
}

// While recording, a non-negative x and a y above −0.01 are turned into inches. A reserved x of −1
// means the current X, and any other negative x means the left margin. A y of −1 moves down one
// line height, −2 keeps the current Y, and other negatives also keep it but never start a page. A
// replayed TMWText is already resolved, so it is neither converted nor paged again.
void TMWPrintObject::writeText(const QString& text, double y, double x, const QColor& background, bool transparent)
{
    if (!active_)
        return;
    // Reserved values stay as they are: x −1 and other negatives, y −1, −2 and others.
    if (recording_) {
        if (x >= 0)
            x = inchesX(x);
        if (y > -0.01)
            y = inchesY(y);
    }
    const TMWDeviceMeasures& m = surface_.measures;

    int px;
    if (x >= 0)
        px = pixelX(x);
    else if (x == -1)
        px = pixelX(currentX());
    else
        px = leftMarginPixels();
    // Text never starts left of the printing offset.
    px = std::max(px, m.offsetLeft);

    int py;
    if (y > -0.01) {
        // The row is kept between the top offset and the bottom of the printable area. An explicit
        // y also becomes the new current Y.
        py = std::max(std::min(pixelY(y), m.physicalHeight - m.marginBottom), m.offsetTop);
        currentY_ = y;
    } else {
        if (y == -1) {
            // A new page starts only while recording with automatic paging, when the next line
            // would pass the body bottom.
            if (recording_ && AutomaticPaging && currentY_ + lineHeightInches() > state_.bodyBottom)
                NewPage();
            currentY_ += lineHeightInches();
        } else if (y == -2) {
            if (recording_ && AutomaticPaging && currentY_ > state_.bodyBottom)
                NewPage();
        }
        py = pixelY(currentY_);
    }
    // The resolved Y is recorded before the text, so replay restores currentY_ for the commands
    // that follow.
    record(TMWSetY{currentY_});

    if (state_.angle == 0)
        pendingX_ = PendingX{px / (m.resolutionX * static_cast<double>(zoom_)), text, font_, static_cast<double>(zoom_),
                             m.resolutionX};

    if (recording_) {
        record(TMWText{text, background, currentY_, x, transparent});
        return;
    }
    if (!painter_)
        return;
    QPainter& p = *painter_;
    p.save();
    p.setFont(font_->font);
    // The painter is moved to the text's origin in painter coordinates. The rotation is negated,
    // so with Qt's clockwise rotation a positive angle turns the text counter-clockwise.
    p.translate(px - m.offsetLeft, py - m.offsetTop);
    if (state_.angle != 0)
        p.rotate(-state_.angle);
    // The background box spans the text's advance and the font's height. The baseline is placed at
    // the ascent, so the text's top meets the box's top.
    if (!transparent)
        p.fillRect(QRect(0, 0, font_->advance(text), font_->metrics.height()), background);
    p.setPen(state_.font.color);
    p.drawText(QPoint(0, font_->metrics.ascent()), text);
    p.restore();
}

// x is the right edge. For example, a right edge at 500 px and an advance of 120 px put the left
// edge at 380 px. That edge is converted back to the caller's unit so that WriteText converts it
// again.
void TMWPrintObject::WriteTextRight(const QString& text, double y, double x)
{
    if (!active_)
        return;
    const int right = pixelX(inchesX(x));
    const int left = right - font_->advance(text);
    WriteText(text, y, fromInchesX(left / (surface_.measures.resolutionX * static_cast<double>(zoom_))));
}

// Half the advance is taken by integer division, so an advance of 121 px moves the start 60 px
// left of the centre.
void TMWPrintObject::WriteTextCentred(const QString& text, double y, double x)
{
    if (!active_)
        return;
    const int centre = pixelX(inchesX(x));
    const int left = centre - font_->advance(text) / 2;
    WriteText(text, y, fromInchesX(left / (surface_.measures.resolutionX * static_cast<double>(zoom_))));
}

// If the line after the new position would pass the body bottom while recording with paging,
// NewPage is called instead of recording TMWNextLine. Either way X returns to the left margin.
void TMWPrintObject::nextLine()
{
    const double line = lineHeightInches();
    currentY_ += line;
    if (recording_ && AutomaticPaging && currentY_ + line > state_.bodyBottom)
        NewPage();
    else
        record(TMWNextLine{});
    setCurrentX(leftMarginPixels() / (surface_.measures.resolutionX * static_cast<double>(zoom_)));
}

void TMWPrintObject::WriteWrapped(const QString& text, double y, double left, double right)
{
    if (!active_)
        return;
    // While recording, both edges are converted to inches first. On replay they already are
    // inches.
    const double room = recording_ ? inchesX(right) - inchesX(left) : right - left;
    const QStringList lines = wrapLines(text, room, [this](const QString& s) { return textWidthInches(s); });
    // A y of −1 moves down a line before the first line, −2 starts at the current Y, and any other
    // value sets it. Each line is then written at the current Y and followed by a line break.
    if (y == -1)
        nextLine();
    else if (y != -2)
        SetCurrentY(y);
    for (const QString& line : lines) {
        WriteText(line, -2, left);
        nextLine();
    }
}

} // namespace quarn
