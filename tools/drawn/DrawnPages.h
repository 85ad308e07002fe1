#pragma once
// What a PDF document's pages are drawn with, as the paint device sees it: texts with
// their fonts and baseline points, lines, rectangles, paths, polygons and pictures,
// with the pen, brush and (other than a shift) transformation they are drawn with.
// Kept once (DrawnRecorder.h), it is drawn again with plain QPainter calls into a
// QPdfWriter, written to a file and read back, or listed as text, one item a line.

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <variant>
#include <vector>

class QPdfWriter;

namespace drawn {

struct SetPen {
    QPen pen;
};
struct SetBrush {
    QBrush brush;
};
struct SetFont {
    QFont font;
};
// Any transformation but a shift, which is added to the points themselves.
struct SetTransform {
    QTransform transform;
};
struct Text {
    QPointF baseline;
    QString text;
};
struct Lines {
    std::vector<QLineF> lines;
};
struct Rects {
    std::vector<QRectF> rects;
};
struct Path {
    QPainterPath path;
};
struct Polygon {
    QPolygonF points;
    bool winding;
};
struct Image {
    QRectF target;
    QImage image;
    QRectF source;
};
struct NextPage {};

using Item = std::variant<SetPen, SetBrush, SetFont, SetTransform, Text, Lines, Rects, Path, Polygon, Image, NextPage>;

struct Document {
    QPageLayout layout;
    int resolution = 600;
    QString title;
    QString creator;
    std::vector<Item> items;
};

// Draws the document on a writer set up with its layout, resolution, title and creator.
void draw(const Document& document, QPdfWriter& writer);
// The document written to a PDF file; false when the file cannot be written.
bool drawToFile(const Document& document, const QString& pdfFile);

bool save(const Document& document, const QString& file);
bool load(const QString& file, Document& document);

// One item a line: what it draws, where and with what, at two decimals of a device
// pixel.
QString listing(const Document& document);

} // namespace drawn
