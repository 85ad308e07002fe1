/*
 * Turns a recorded list of drawing steps into PDF pages, stores that list in a binary file and
 * reads it back, and writes it out as text lines for comparison. Each Item is a std::variant
 * visited through Overloaded lambdas. draw replays the steps on a QPainter over a QPdfWriter. save
 * writes each variant index as one byte, followed by that step's fields, and load maps the byte
 * back to the matching step. listing prints one line per step. The file opens with kMagic,
 * kVersion, layout, resolution, title, creator and item count, in that order.
 */
#include "DrawnPages.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace drawn {

namespace {

// Merges several lambdas into one callable that exposes each lambda's operator(), so std::visit
// picks the lambda whose parameter matches the held alternative. An alternative without a matching
// lambda fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} deduce its base classes from the lambdas it is given.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// load checks this first and rejects any file that does not start with it.
constexpr quint32 kMagic = 0x5a445057; // "ZDPW"
// load accepts only this exact value, so a change to the stored layout needs a new number.
constexpr quint32 kVersion = 1;

// Writes both the size id and the size in points, so a custom size can be rebuilt exactly.
// operator>> below must read the fields in this same order.
QDataStream& operator<<(QDataStream& out, const QPageLayout& layout)
{
    return out << static_cast<qint32>(layout.pageSize().id()) << layout.pageSize().size(QPageSize::Point)
               << static_cast<qint32>(layout.orientation()) << layout.margins(QPageLayout::Point);
}

QDataStream& operator>>(QDataStream& in, QPageLayout& layout)
{
    qint32 id = 0, orientation = 0;
    QSizeF points;
    QMarginsF margins;
    in >> id >> points >> orientation >> margins;
    // For QPageSize::Custom the stored points are rebuilt with ExactMatch, so they are not snapped
    // to a nearby standard size; for any other id the stored points are ignored.
    const QPageSize size = id == QPageSize::Custom ? QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch)
                                                   : QPageSize(static_cast<QPageSize::PageSizeId>(id));
    layout = QPageLayout(size, static_cast<QPageLayout::Orientation>(orientation), margins, QPageLayout::Point);
    return in;
}

// Fixed two decimals make listings stable: 4.5 gives "4.50" and 1e-7 gives "0.00".
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

QString point(const QPointF& p)
{
    return number(p.x()) + u',' + number(p.y());
}

// Example: QRectF(1, 2, 30, 40) gives "1.00,2.00 30.00x40.00".
QString rect(const QRectF& r)
{
    return point(r.topLeft()) + u' ' + number(r.width()) + u'x' + number(r.height());
}

// #AARRGGBB, so a change in transparency shows up in the listing.
QString colour(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

void draw(const Document& document, QPdfWriter& writer)
{
    // The painter ends painting when it is destroyed as draw returns, and that is when the writer
    // finishes the PDF.
    QPainter painter(&writer);
    // Items are replayed in order, so a pen, brush, font or transform set earlier applies to every
    // later drawing step until the next step of the same kind.
    for (const Item& item : document.items)
        std::visit(Overloaded{
                       [&](const SetPen& i) { painter.setPen(i.pen); },
                       [&](const SetBrush& i) { painter.setBrush(i.brush); },
                       [&](const SetFont& i) { painter.setFont(i.font); },
                       [&](const SetTransform& i) { painter.setTransform(i.transform); },
                       [&](const Text& i) { painter.drawText(i.baseline, i.text); },
                       [&](const Lines& i) { painter.drawLines(i.lines.data(), static_cast<int>(i.lines.size())); },
                       [&](const Rects& i) { painter.drawRects(i.rects.data(), static_cast<int>(i.rects.size())); },
                       [&](const Path& i) { painter.drawPath(i.path); },
                       [&](const Polygon& i) {
                           // The stored bool selects the fill rule for overlapping or
                           // self-crossing outlines.
                           painter.drawPolygon(i.points, i.winding ? Qt::WindingFill : Qt::OddEvenFill);
                       },
                       [&](const Image& i) { painter.drawImage(i.target, i.image, i.source); },
                       [&](const NextPage&) { writer.newPage(); },
                   },
                   item);
}

bool drawToFile(const Document& document, const QString& pdfFile)
{
    QFile file(pdfFile);
    // The writer is given this open QFile rather than a file name, so write errors show up in
    // file.error() once draw has finished.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    // These are set before draw begins painting, so they apply from the first page on.
    writer.setResolution(document.resolution);
    writer.setPageLayout(document.layout);
    writer.setTitle(document.title);
    writer.setCreator(document.creator);
    draw(document, writer);
    // Checked only after draw has returned, so it covers the writes made while the painter
    // finished the file.
    return file.error() == QFile::NoError;
}

bool save(const Document& document, const QString& fileName)
{
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so a failed save
    // leaves any existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // Resolution is narrowed to qint32 and the count to quint32 so the stored sizes don't depend
    // on the platform.
    out << kMagic << kVersion << document.layout << static_cast<qint32>(document.resolution) << document.title
        << document.creator << static_cast<quint32>(document.items.size());
    for (const Item& item : document.items) {
        // The variant index is the tag that load switches on: 0 is SetPen through 10 NextPage, in
        // the order of the visitor cases. The alternatives of Item must keep this order or older
        // files load as the wrong steps. NextPage stores its tag alone.
        out << static_cast<quint8>(item.index());
        std::visit(Overloaded{
                       [&](const SetPen& i) { out << i.pen; },
                       [&](const SetBrush& i) { out << i.brush; },
                       [&](const SetFont& i) { out << i.font; },
                       [&](const SetTransform& i) { out << i.transform; },
                       [&](const Text& i) { out << i.baseline << i.text; },
                       [&](const Lines& i) {
                           // The length comes first so load can size the vector before it reads
                           // the elements.
                           out << static_cast<quint32>(i.lines.size());
                           for (const QLineF& l : i.lines)
                               out << l;
                       },
                       [&](const Rects& i) {
                           out << static_cast<quint32>(i.rects.size());
                           for (const QRectF& r : i.rects)
                               out << r;
                       },
                       [&](const Path& i) { out << i.path; },
                       [&](const Polygon& i) { out << i.points << i.winding; },
                       [&](const Image& i) { out << i.target << i.image << i.source; },
                       [&](const NextPage&) {},
                   },
                   item);
    }
    // commit is skipped when the stream has failed, so a broken write never replaces the file.
    return out.status() == QDataStream::Ok && file.commit();
}

bool load(const QString& fileName, Document& document)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    quint32 magic = 0, version = 0, count = 0;
    qint32 resolution = 0;
    in >> magic >> version;
    // Returns before writing to document, so a foreign file leaves the caller's document as it
    // was; any failure after this point can leave it partly filled.
    if (magic != kMagic || version != kVersion)
        return false;
    in >> document.layout >> resolution >> document.title >> document.creator >> count;
    document.resolution = resolution;
    // Loaded items replace what the document held; they are not appended.
    document.items.clear();
    // Stops as soon as the stream fails, for example on a truncated file, instead of adding count
    // empty steps; the final check then returns false.
    for (quint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
        quint8 kind = 0;
        in >> kind;
        switch (kind) {
        case 0: { SetPen i; in >> i.pen; document.items.emplace_back(i); break; }
        case 1: { SetBrush i; in >> i.brush; document.items.emplace_back(i); break; }
        case 2: { SetFont i; in >> i.font; document.items.emplace_back(i); break; }
        case 3: { SetTransform i; in >> i.transform; document.items.emplace_back(i); break; }
        case 4: { Text i; in >> i.baseline >> i.text; document.items.emplace_back(i); break; }
        case 5:
        case 6: {
            quint32 size = 0;
            in >> size;
            if (kind == 5) {
                Lines i;
                // If the file ends early, the remaining elements stay default and the stream is
                // marked failed, which the loop condition and the final check both catch.
                i.lines.resize(size);
                for (QLineF& l : i.lines)
                    in >> l;
                document.items.emplace_back(std::move(i));
            } else {
                Rects i;
                i.rects.resize(size);
                for (QRectF& r : i.rects)
                    in >> r;
                document.items.emplace_back(std::move(i));
            }
            break;
        }
        case 7: { Path i; in >> i.path; document.items.emplace_back(i); break; }
        case 8: { Polygon i; in >> i.points >> i.winding; document.items.emplace_back(i); break; }
        case 9: { Image i; in >> i.target >> i.image >> i.source; document.items.emplace_back(i); break; }
        case 10: document.items.emplace_back(NextPage{}); break;
        // An unknown tag stops reading at once.
        default: return false;
        }
    }
    // True only when every field up to the last item was read.
    return in.status() == QDataStream::Ok;
}

// Writes one text line per item, in order, with numbers at two decimals and images as a SHA-1 of
// their bytes. Two documents can thus be compared as text even where their PDF bytes would differ.
QString listing(const Document& document)
{
    QString out;
    for (const Item& item : document.items) {
        std::visit(
            Overloaded{
                [&](const SetPen& i) {
                    out += QStringLiteral("pen %1 %2 style %3\n")
                               .arg(colour(i.pen.color()), number(i.pen.widthF()))
                               .arg(static_cast<int>(i.pen.style()));
                },
                [&](const SetBrush& i) {
                    out += QStringLiteral("brush %1 style %2\n").arg(colour(i.brush.color())).arg(static_cast<int>(i.brush.style()));
                },
                [&](const SetFont& i) {
                    // pixelSize() is -1 for a font sized in points, so such fonts list as "px -1".
                    out += QStringLiteral("font %1 px %2 weight %3%4%5%6\n")
                               .arg(i.font.family())
                               .arg(i.font.pixelSize())
                               .arg(i.font.weight())
                               .arg(i.font.italic() ? QStringLiteral(" italic") : QString(),
                                    i.font.underline() ? QStringLiteral(" underline") : QString(),
                                    i.font.strikeOut() ? QStringLiteral(" strikeout") : QString());
                },
                [&](const SetTransform& i) {
                    const QTransform& t = i.transform;
                    out += QStringLiteral("transform %1 %2 %3 %4 %5 %6\n")
                               .arg(number(t.m11()), number(t.m12()), number(t.m21()), number(t.m22()), number(t.dx()),
                                    number(t.dy()));
                },
                [&](const Text& i) { out += QStringLiteral("text %1 %2\n").arg(point(i.baseline), i.text); },
                [&](const Lines& i) {
                    out += QStringLiteral("lines");
                    for (const QLineF& l : i.lines)
                        out += u' ' + point(l.p1()) + u'-' + point(l.p2());
                    out += u'\n';
                },
                [&](const Rects& i) {
                    out += QStringLiteral("rects");
                    for (const QRectF& r : i.rects)
                        out += u' ' + rect(r);
                    out += u'\n';
                },
                [&](const Path& i) {
                    out += QStringLiteral("path");
                    for (int e = 0; e < i.path.elementCount(); ++e) {
                        const QPainterPath::Element el = i.path.elementAt(e);
                        // Each element is listed as its type number and point; a curve's control
                        // points appear as elements of their own.
                        out += QStringLiteral(" %1:%2").arg(static_cast<int>(el.type)).arg(point(el));
                    }
                    out += u'\n';
                },
                [&](const Polygon& i) {
                    out += i.winding ? QStringLiteral("polygon winding") : QStringLiteral("polygon odd-even");
                    for (const QPointF& p : i.points)
                        out += u' ' + point(p);
                    out += u'\n';
                },
                [&](const Image& i) {
                    // Hashes the raw buffer, row padding included, so equal pixels in different
                    // image formats list differently.
                    const QByteArray bits(reinterpret_cast<const char*>(i.image.constBits()), i.image.sizeInBytes());
                    out += QStringLiteral("image %1 from %2 sha1 %3\n")
                               .arg(rect(i.target), rect(i.source),
                                    QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Sha1).toHex()));
                },
                [&](const NextPage&) { out += QStringLiteral("page\n"); },
            },
            item);
    }
    return out;
}

} // namespace drawn
