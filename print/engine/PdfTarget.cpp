/*
 * Writes a PDF file as a print target. begin opens a QSaveFile and points a QPdfWriter at an
 * in-memory buffer, and the engine paints on the device it returns. finish drops the writer, adds
 * the author and subject to the buffered PDF, then writes and commits the bytes. abort, which
 * begin and the destructor also run, drops the writer and buffer and cancels the save file so that
 * no partial file is left. Each failure sets the text that errorString returns.
 */
#include "print/engine/PdfTarget.h"

#include "print/engine/PdfInfo.h"
#include "platform/SystemError.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace quarn {

// A resolution of 0 or less falls back to 600 dots per inch.
TMWPdfTarget::TMWPdfTarget(QString fileName, int resolution)
    : fileName_(std::move(fileName))
    , resolution_(resolution > 0 ? resolution : 600)
{
}

TMWPdfTarget::~TMWPdfTarget()
{
    abort();
}

bool TMWPdfTarget::exists(bool) const
{
    return !fileName_.isEmpty();
}

bool TMWPdfTarget::choosePages(int pageCount, TMWPageRange& range)
{
    // Every page is printed, and no choice is offered.
    range = {1, pageCount};
    return true;
}

QPageLayout TMWPdfTarget::layout() const
{
    return QPageLayout(pageSizeForCode(paper_.code),
                       paper_.orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

QPagedPaintDevice* TMWPdfTarget::begin(const QString& title)
{
    // Any job still open is dropped first, so a second begin leaves no earlier writer or file
    // behind.
    abort();
    error_.clear();
    file_ = std::make_unique<QSaveFile>(fileName_);
    if (!file_->open(QIODevice::WriteOnly)) {
        error_ = fileErrorText(*file_, fileName_);
        file_.reset();
        return nullptr;
    }
    buffer_ = std::make_unique<QBuffer>();
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setResolution(resolution_);
    writer_->setPageLayout(layout());
    writer_->setTitle(documentInfo().title.isEmpty() ? title : documentInfo().title);
    writer_->setCreator(QStringLiteral("ZEFO 2000"));
    return writer_.get();
}

TMWDeviceMeasures TMWPdfTarget::measures() const
{
    TMWDeviceMeasures m;
    m.resolutionX = m.resolutionY = m.fontResolution = resolution_;
    const QRectF sheet = layout().fullRectPoints();
    // The sheet is measured in points, 72 to the inch, so 612 points (8.5 inches) at 600 dpi gives
    // 5100 device units.
    m.physicalWidth = static_cast<int>(std::lround(sheet.width() / 72.0 * resolution_));
    m.physicalHeight = static_cast<int>(std::lround(sheet.height() / 72.0 * resolution_));
    return m;
}

bool TMWPdfTarget::finish()
{
    if (!file_) {
        error_ = QStringLiteral("Dokument nie został rozpoczęty");
        return false;
    }
    // The writer is destroyed before its buffer is read, so nothing more is written into the
    // buffer afterwards.
    writer_.reset();
    const QByteArray pdf = withPdfInfo(buffer_->data(), documentInfo().author, documentInfo().subject);
    buffer_.reset();
    // A short write also counts as failure, and in that case commit is not reached.
    const bool ok = file_->write(pdf) == pdf.size() && file_->commit();
    if (!ok)
        error_ = fileErrorText(*file_, fileName_);
    file_.reset();
    return ok;
}

void TMWPdfTarget::abort()
{
    writer_.reset();
    buffer_.reset();
    // cancelWriting makes the save file discard what was written instead of replacing the target
    // file.
    if (file_)
        file_->cancelWriting();
    file_.reset();
}

} // namespace quarn
