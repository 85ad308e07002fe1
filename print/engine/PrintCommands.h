#pragma once
// The recorded document: pages of drawing commands. Positions of texts, lines,
// pictures and body areas are in inches; filled and rounded rectangles in pixels of the
// preview page at zoom 1; colours as RGB. Each command has the kind number the engine
// has always used for it.

#include "print/engine/PrintFont.h"
#include "print/engine/PrintPicture.h"

#include <QColor>
#include <QString>

#include <variant>
#include <vector>

namespace quarn {

struct TMWLine {
    int width;
    double x1, y1, x2, y2;
};
struct TMWNextLine {};
struct TMWGraphic {
    TMWPictureRef picture;
    double x, y, w, h;
};
struct TMWDetail {
    double bottom, top;
};
struct TMWFont {
    TMWFontSpec font;
};
struct TMWTopOfPage {};
struct TMWSetY {
    double y;
};
struct TMWText {
    QString text;
    QColor background;
    double y, x;
    bool transparent;
};
struct TMWAutoPaging {
    bool on;
};
struct TMWFColor {
    QColor color;
};
struct TMWBColor {
    QColor color;
};
struct TMWPColor {
    QColor color;
};
struct TMWFillRect {
    int x1, y1, x2, y2;
};
struct TMWFontAngle {
    int angle;
};
struct TMWRoundFrameRect {
    int width, radius, x1, y1, x2, y2;
    bool filled; // inside filled with the background colour
};

using TMWPrintCommand = std::variant<TMWLine, TMWNextLine, TMWGraphic, TMWDetail, TMWFont, TMWTopOfPage, TMWSetY,
                                     TMWText, TMWAutoPaging, TMWFColor, TMWBColor, TMWPColor, TMWFillRect,
                                     TMWFontAngle, TMWRoundFrameRect>;

// Visiting a command with one lambda a kind.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The kind number of a command (0 line, 19 text, 37 filled rectangle, ...).
int commandKind(const TMWPrintCommand& command);

// What a page starts with when it is drawn, so every page draws the same whatever was
// drawn before it.
struct TMWDrawState {
    TMWFontSpec font;
    QColor pen = Qt::black;
    QColor background = Qt::white;
    int angle = 0;
    double bodyTop = 0;
    double bodyBottom = 0;
};

struct TMWPageList {
    TMWDrawState start;
    std::vector<TMWPrintCommand> commands;
};

// Pages numbered from 1.
class TMWPages {
public:
    void clear()
    {
        pages_.clear();
        bytes_ = 0;
    }
    TMWPageList& add(const TMWDrawState& start);
    // Appends a command to the last page (there must be one).
    void record(TMWPrintCommand command);
    // The pages of another document after these.
    void append(TMWPages&& other);
    int count() const { return static_cast<int>(pages_.size()); }
    const TMWPageList& page(int number) const { return pages_.at(static_cast<std::size_t>(number - 1)); }
    TMWPageList& last() { return pages_.back(); }
    bool empty() const { return pages_.empty(); }
    // About how much memory the recorded pages hold: their commands with the texts and
    // pictures in them (a picture drawn twice counts twice, as it is read twice).
    std::size_t bytes() const { return bytes_; }

private:
    std::vector<TMWPageList> pages_;
    std::size_t bytes_ = 0;
};

// The memory one recorded command holds, its texts and pictures included.
std::size_t commandBytes(const TMWPrintCommand& command);

} // namespace quarn
