#include "print/preview/SystemPrinter.h"

#include "platform/Dialogs.h"

#include <QPrintDialog>
#include <QPrinterInfo>

namespace quarn {

bool systemPrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

TSystemPrinterTarget::TSystemPrinterTarget()
    : printer_(QPrinter::HighResolution)
{
    printer_.setFullPage(false);
}

TSystemPrinterTarget::~TSystemPrinterTarget() = default;

bool TSystemPrinterTarget::exists(bool withDialog) const
{
    // The dialog offers printing to a file even without any printer.
    return withDialog || systemPrinterInstalled();
}

TMWPaperSetting TSystemPrinterTarget::paper() const
{
    const QPageLayout layout = printer_.pageLayout();
    return {layout.pageSize().windowsId(),
            layout.orientation() == QPageLayout::Landscape ? poLandscape : poPortrait};
}

void TSystemPrinterTarget::setPaper(const TMWPaperSetting& paper)
{
    printer_.setPageSize(pageSizeForCode(paper.code));
    printer_.setPageOrientation(paper.orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (file_)
        file_->setPaper(paper);
}

int TSystemPrinterTarget::copies() const
{
    return printer_.copyCount();
}

void TSystemPrinterTarget::setCopies(int copies)
{
    printer_.setCopyCount(copies > 0 ? copies : 1);
}

bool TSystemPrinterTarget::choosePages(int pageCount, TMWPageRange& range)
{
    file_.reset();
    range = {1, pageCount};
    dialogs::Request request;
    request.type = QStringLiteral("print");
    request.caption = QStringLiteral("Drukuj");
    request.text = QString::number(pageCount);
    // A scripted answer: Cancel, or Ok with an optional file (text) and range (lines).
    if (const auto reply = dialogs::ask(request)) {
        if (reply->answer == dialogs::Answer::Cancel)
            return false;
        if (reply->lines.size() == 2)
            range = {reply->lines.at(0).toInt(), reply->lines.at(1).toInt()};
        if (!reply->text.isEmpty()) {
            file_ = std::make_unique<TMWPdfTarget>(reply->text);
            file_->setPaper(paper());
        }
        return true;
    }
    QPrintDialog dialog(&printer_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    printer_.setPrintRange(QPrinter::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printer_.printRange() == QPrinter::PageRange && printer_.fromPage() > 0)
        range = {printer_.fromPage(), printer_.toPage() > 0 ? printer_.toPage() : pageCount};
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
        file_ = std::make_unique<TMWPdfTarget>(printer_.outputFileName());
        file_->setPaper(paper());
        printer_.setOutputFileName({});
    }
    return true;
}

QPagedPaintDevice* TSystemPrinterTarget::begin(const QString& title)
{
    error_.clear();
    if (file_) {
        file_->setDocumentInfo(documentInfo());
        QPagedPaintDevice* device = file_->begin(title);
        if (!device)
            error_ = file_->errorString();
        return device;
    }
    if (!systemPrinterInstalled()) {
        error_ = QStringLiteral("There are no printers installed.");
        return nullptr;
    }
    printer_.setDocName(documentInfo().title.isEmpty() ? title : documentInfo().title);
    printer_.setFullPage(false);
    return &printer_;
}

TMWDeviceMeasures TSystemPrinterTarget::measures() const
{
    if (file_)
        return file_->measures();
    TMWDeviceMeasures m;
    const int resolution = printer_.resolution();
    m.resolutionX = m.resolutionY = m.fontResolution = resolution;
    const QRect sheet = printer_.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer_.pageRect(QPrinter::DevicePixel).toRect();
    m.physicalWidth = sheet.width();
    m.physicalHeight = sheet.height();
    m.offsetLeft = page.left() - sheet.left();
    m.offsetTop = page.top() - sheet.top();
    m.marginRight = sheet.width() - m.offsetLeft - page.width();
    m.marginBottom = sheet.height() - m.offsetTop - page.height();
    return m;
}

bool TSystemPrinterTarget::finish()
{
    if (file_) {
        const bool ok = file_->finish();
        if (!ok)
            error_ = file_->errorString();
        file_.reset();
        return ok;
    }
    if (printer_.printerState() == QPrinter::Error) {
        error_ = QStringLiteral("Błąd drukarki");
        return false;
    }
    return true;
}

void TSystemPrinterTarget::abort()
{
    if (file_) {
        file_->abort();
        file_.reset();
        return;
    }
    printer_.abort();
}

} // namespace quarn
