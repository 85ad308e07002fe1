/*
 * Records what a print job draws into a PDF page device as a list of items, without writing a
 * file. RecordingTarget::begin builds a fresh Document from the job's paper and resolution. It
 * then makes a RecordingEngine that appends to that document's items, and a RecordingWriter that
 * returns this engine as its paint engine, so every painter call of the job ends up in the engine.
 * The engine keeps pen, brush, font and transformation from updateState and writes one into the
 * items only when a drawing uses it and it changed. recordScript runs a script job on such a
 * target and copies the document out.
 */
#include "DrawnRecorder.h"

#include "print/engine/PaperTable.h"
#include "print/printer/ScriptJob.h"

#include <QFileInfo>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QTextItem>

#include <optional>

namespace drawn {

// Keeps the painter's state as it changes and writes it into the document only when
// a drawing uses it and it differs from what was written last; a shift is added to the
// points instead of being written as a transformation.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating anything itself, so drawings arrive as
    // the job made them; items_ refers into the target's document, which must outlive the engine.
    explicit RecordingEngine(std::vector<Item>& items)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , items_(items)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void nextPage() { items_.emplace_back(NextPage{}); }

    // Only remembers the state: changes with no drawing between them leave no items.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            pen_ = state.pen();
        if (flags & DirtyBrush)
            brush_ = state.brush();
        if (flags & DirtyFont)
            font_ = state.font();
        if (flags & DirtyTransform)
            transform_ = state.transform();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // Text needs the pen but no brush; the font comes from the text item and is compared
        // apart, since useState handles only pen, brush and transformation.
        const QPointF shift = useState(true, false);
        if (!written_.font || *written_.font != item.font()) {
            written_.font = item.font();
            items_.emplace_back(SetFont{item.font()});
        }
        // Under a translate(5,0) with nothing else, a baseline at (10,20) is kept as (15,20), with
        // the identity as the written transformation.
        items_.emplace_back(Text{p + shift, item.text()});
    }

    // Lines are only stroked, so they take the pen and no brush; rectangles take both.
    void drawLines(const QLineF* lines, int count) override { keep(&Lines::lines, lines, count, false); }
    void drawRects(const QRectF* rects, int count) override { keep(&Rects::rects, rects, count, true); }

    void drawPath(const QPainterPath& path) override
    {
        const QPointF shift = useState(true, true);
        items_.emplace_back(Path{path.translated(shift)});
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // A polyline is stroked, not filled, so it is kept as Lines: n points give n−1 segments,
        // and 0 or 1 point an empty Lines item.
        const QPointF shift = useState(true, mode != PolylineMode);
        if (mode == PolylineMode) {
            Lines item;
            for (int i = 1; i < count; ++i)
                item.lines.emplace_back(points[i - 1] + shift, points[i] + shift);
            items_.emplace_back(std::move(item));
            return;
        }
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i] + shift;
        // Odd-even and convex modes both keep winding false.
        items_.emplace_back(Polygon{polygon, mode == WindingMode});
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        // Images take neither pen nor brush, but the transformation is still written; the source
        // rectangle stays unshifted, being in image coordinates.
        const QPointF shift = useState(false, false);
        items_.emplace_back(Image{r.translated(shift), pixmap.toImage(), source});
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override
    {
        const QPointF shift = useState(false, false);
        items_.emplace_back(Image{r.translated(shift), image, source});
    }

private:
    // Lines or rectangles, shifted.
    template <class Kept, class Shape>
    void keep(std::vector<Shape> Kept::*list, const Shape* shapes, int count, bool brush)
    {
        const QPointF shift = useState(true, brush);
        Kept item;
        for (int i = 0; i < count; ++i)
            (item.*list).push_back(shapes[i].translated(shift));
        items_.emplace_back(std::move(item));
    }

    // Writes the state a drawing uses; the shift to add to its points.
    QPointF useState(bool pen, bool brush)
    {
        if (pen && (!written_.pen || *written_.pen != pen_)) {
            written_.pen = pen_;
            items_.emplace_back(SetPen{pen_});
        }
        if (brush && (!written_.brush || *written_.brush != brush_)) {
            written_.brush = brush_;
            items_.emplace_back(SetBrush{brush_});
        }
        // translate(5,7) has type TxTranslate, so the identity is kept and (5,7) returned; a
        // rotation is written whole and the points get no shift. As written_.transform starts as
        // the identity, a first drawing under a pure shift writes no SetTransform.
        const bool shiftOnly = transform_.type() <= QTransform::TxTranslate;
        const QTransform kept = shiftOnly ? QTransform() : transform_;
        if (written_.transform != kept) {
            written_.transform = kept;
            items_.emplace_back(SetTransform{kept});
        }
        return shiftOnly ? QPointF(transform_.dx(), transform_.dy()) : QPointF();
    }

    std::vector<Item>& items_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
    // What the items already set; an empty optional means nothing written yet, so the first
    // drawing that uses pen, brush or font always writes it.
    struct {
        std::optional<QPen> pen;
        std::optional<QBrush> brush;
        std::optional<QFont> font;
        QTransform transform;
    } written_;
};

// A PDF writer whose drawings go to the recording engine; it measures as the writer
// of a PDF file does.
class RecordingWriter : public QPdfWriter {
public:
    // The base writer takes the buffer as its output, but drawings never reach it, since
    // paintEngine returns the recording engine.
    RecordingWriter(QIODevice* sink, RecordingEngine& engine)
        : QPdfWriter(sink)
        , engine_(engine)
    {
    }
    // A page break becomes a NextPage item instead of a new PDF page.
    bool newPage() override
    {
        engine_.nextPage();
        return true;
    }

protected:
    QPaintEngine* paintEngine() const override { return &engine_; }

private:
    RecordingEngine& engine_;
};

RecordingTarget::RecordingTarget()
    : TMWPdfTarget(QString())
{
}

RecordingTarget::~RecordingTarget()
{
    abort();
}

QPagedPaintDevice* RecordingTarget::begin(const QString& title)
{
    // Drops the writer and engine of an unfinished earlier job before document_ is replaced, since
    // the engine refers into its items.
    abort();
    document_ = Document{};
    // The sheet of the job's paper, as the PDF file target lays it out.
    document_.layout = QPageLayout(quarn::pageSizeForCode(paper().code),
                                   paper().orientation == quarn::poLandscape ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0));
    // The fractional part of the resolution is dropped.
    document_.resolution = static_cast<int>(measures().resolutionX);
    document_.title = documentInfo().title.isEmpty() ? title : documentInfo().title;
    document_.creator = QStringLiteral("ZEFO 2000");
    engine_ = std::make_unique<RecordingEngine>(document_.items);
    writer_ = std::make_unique<RecordingWriter>(&sink_, *engine_);
    writer_->setResolution(document_.resolution);
    writer_->setPageLayout(document_.layout);
    return writer_.get();
}

bool RecordingTarget::finish()
{
    // The writer goes before the engine it refers to; document_ stays, so document() returns it
    // until the next begin.
    writer_.reset();
    engine_.reset();
    return true;
}

void RecordingTarget::abort()
{
    writer_.reset();
    engine_.reset();
}

bool recordScript(const QString& scriptFile, const QStringList& params, const QString& pageFilter, Document& document)
{
    RecordingTarget target;
    quarn::TfrmScript job;
    job.ScriptFile = scriptFile;
    // The picture folder is the script's own, with a trailing slash.
    job.PictureDir = QFileInfo(scriptFile).absolutePath() + QLatin1Char('/');
    job.Params = params;
    job.PageFilter = pageFilter;
    job.Report.setTarget(&target);
    const bool ok = job.Execute(false);
    // The job is detached before the target goes out of scope; the document is copied out even
    // when the job fails.
    job.Report.setTarget(nullptr);
    document = target.document();
    return ok;
}

} // namespace drawn
