// Drawing recorded pages: on the preview image one page at a time, or every page of the
// print range on the target.
#include "print/engine/PrintObject.h"

#include "print/engine/DocumentStop.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

#include <stdexcept>

namespace quarn {

// Replays one recorded command on the current painter and state. TMWSetY only moves currentY_, and
// the colour and angle commands only change state_ for later drawing.
void TMWPrintObject::runCommand(const TMWPrintCommand& command)
{
    std::visit(Overloaded{
                   [this](const TMWLine& c) { DrawLine(c.width, c.x1, c.y1, c.x2, c.y2); },
                   [this](const TMWNextLine&) { nextLine(); },
                   [this](const TMWGraphic& c) { drawPictureNow(c); },
                   [this](const TMWDetail& c) { SetBodyArea(c.bottom, c.top); },
                   [this](const TMWFont& c) { setFontState(c.font); },
                   [this](const TMWTopOfPage&) { topOfPage(); },
                   [this](const TMWSetY& c) { currentY_ = c.y; },
                   [this](const TMWText& c) { writeText(c.text, c.y, c.x, c.background, c.transparent); },
                   [this](const TMWAutoPaging& c) { AutomaticPaging = c.on; },
                   [this](const TMWFColor& c) { state_.font.color = c.color; },
                   [this](const TMWBColor& c) { state_.background = c.color; },
                   [this](const TMWPColor& c) { state_.pen = c.color; },
                   [this](const TMWFillRect& c) {
                       // A fill reached while no painter is set, such as during recording, draws
                       // nothing.
                       if (!painter_)
                           return;
                       // Corners are shifted by the printing offsets, the same shift writeText
                       // applies before drawing.
                       const TMWDeviceMeasures& m = surface_.measures;
                       // Up to, not including, the right and bottom edges.
                       const QRect rect(QPoint(scaledRectPixels(c.x1) - m.offsetLeft,
                                               scaledRectPixels(c.y1) - m.offsetTop),
                                        QPoint(scaledRectPixels(c.x2) - m.offsetLeft - 1,
                                               scaledRectPixels(c.y2) - m.offsetTop - 1));
                       painter_->fillRect(rect, state_.background);
                   },
                   [this](const TMWFontAngle& c) { state_.angle = c.angle; },
                   [this](const TMWRoundFrameRect& c) { drawRoundRect(c); },
               },
               command);
}

// Pages are numbered from 1, and the call is refused while recording or for a number outside the
// list. It borrows painter_ when one is set, as during printing. Otherwise it opens its own
// painter on the surface device for this page only.
bool TMWPrintObject::DrawPage(int page)
{
    if (page < 1 || page > pages_.count() || recording_)
        return false;
    std::unique_ptr<QPainter> own;
    if (!painter_ && surface_.device) {
        own = std::make_unique<QPainter>(surface_.device);
        painter_ = own.get();
    }
    const TMWPageList& list = pages_.page(page);
    // Each page starts from the state saved with its list, so a single page can be drawn without
    // replaying the pages before it.
    state_ = list.start;
    measure();
    // Replayed TMWAutoPaging commands change AutomaticPaging, so the caller's setting is saved
    // here and put back after the page.
    const bool paging = AutomaticPaging;
    topOfPage();
    for (const TMWPrintCommand& command : list.commands) {
        // A failing command shows an error named after its kind, and the remaining commands of the
        // page still run.
        try {
            runCommand(command);
        } catch (...) {
            dialogs::message(dialogs::Kind::Error, engine_messages::forCommandKind(commandKind(command)));
        }
    }
    AutomaticPaging = paging;
    // Only a painter opened here is ended. Clearing painter_ makes the next call open a fresh one.
    if (own) {
        own->end();
        painter_ = nullptr;
    }
    return true;
}

// Requires surface_.device to be the paged device opened by PrintPages, because of the cast below.
// OnPageOut gets the page's place within the range and the range's length. For range 3..5, page 4
// gives (2, 3). A false answer throws TMWDocumentStop.
void TMWPrintObject::printRange(const TMWPageRange& range)
{
    for (int page = range.first; page <= range.last; ++page) {
        DrawPage(page);
        if (OnPageOut && !OnPageOut(page - range.first + 1, range.last - range.first + 1))
            throw TMWDocumentStop();
        // A new sheet is started between pages but not after the last one. Events are processed
        // after every page.
        if (page != range.last) {
            static_cast<QPagedPaintDevice*>(surface_.device)->newPage();
            topOfPage();
        }
        QCoreApplication::processEvents();
    }
}

void TMWPrintObject::PrintPages()
{
    // Printing needs a target that says it can take pages. Otherwise the failure carries
    // noPrinterMessage() as its own text.
    if (!target_ || !target_->exists(ShowPrintDialog))
        throw TMWOutputFailure(noPrinterMessage());
    if (pages_.empty())
        return;
    const bool paging = AutomaticPaging;
    // Paging is switched off so that replaying pages adds none. Every return and throw below
    // restores the saved value.
    AutomaticPaging = false;
    target_->setPaper({paperEntry(PaperSize).code, Orientation});
    TMWPageRange range = printRange_;
    // A stored range that is empty or outside the pages is replaced by all pages. For example, {3,
    // 2} with 10 pages becomes {1, 10}.
    if (range.first < 1 || range.last > pages_.count() || range.first > range.last)
        range = {1, pages_.count()};
    // Cancelling the dialog returns before BeforePrint, without opening a document.
    if (ShowPrintDialog && !target_->choosePages(pages_.count(), range)) {
        AutomaticPaging = paging;
        return;
    }
    // The range the dialog returns is clamped to the pages that exist.
    range.first = std::max(range.first, 1);
    range.last = std::min(range.last, pages_.count());
    if (BeforePrint)
        BeforePrint();

    QImage* const preview = previewImage_;
    // Each exit path, whether success or failure, clears painter_ and returns drawing to the
    // preview image captured before printing.
    const auto backToPreview = [&] {
        painter_ = nullptr;
        usePreviewPage(preview);
        AutomaticPaging = paging;
    };
    QPagedPaintDevice* device = target_->begin(Title);
    if (!device) {
        backToPreview();
        throw std::runtime_error(target_->errorString().toStdString());
    }
    // Fonts held for the previous surface are dropped before the printer device replaces it and is
    // measured.
    forgetFonts();
    surface_.device = device;
    surface_.previewPage = false;
    measure();
    QPainter painter;
    // If the device cannot be painted on, the opened document is dropped before the error is
    // thrown.
    if (!painter.begin(device)) {
        target_->abort();
        backToPreview();
        throw std::runtime_error("the printer cannot be drawn on");
    }
    painter_ = &painter;
    try {
        if (OnFirstPage)
            OnFirstPage();
        printRange(range);
        if (OnLastPage)
            OnLastPage();
    } catch (...) {
        painter.end();
        target_->abort();
        backToPreview();
        throw;
    }
    state_.angle = 0;
    painter.end();
    // finish runs only after painter.end(), as the target requires. AfterPrint runs even if the
    // document could not be written, and that failure is thrown only after returning to the
    // preview.
    const bool written = target_->finish();
    if (AfterPrint)
        AfterPrint();
    backToPreview();
    if (!written)
        throw std::runtime_error(target_->errorString().toStdString());
}

} // namespace quarn
