#pragma once
// The system printer (CUPS through Qt Print Support) as the page engine's target. The
// print dialog goes through the dialog seam; when the user chooses printing to a PDF
// file there, the file is written by the PDF target, through QSaveFile.

#include "print/engine/PdfTarget.h"
#include "print/engine/PrintTarget.h"

#include <QPrinter>

#include <memory>

namespace quarn {

class TSystemPrinterTarget : public TMWPrintTarget {
public:
    TSystemPrinterTarget();
    ~TSystemPrinterTarget() override;

    QPrinter& printer() { return printer_; }

    bool exists(bool withDialog) const override;
    TMWPaperSetting paper() const override;
    void setPaper(const TMWPaperSetting& paper) override;
    int copies() const override;
    void setCopies(int copies) override;
    bool choosePages(int pageCount, TMWPageRange& range) override;
    QPagedPaintDevice* begin(const QString& title) override;
    TMWDeviceMeasures measures() const override;
    bool finish() override;
    void abort() override;
    QString errorString() const override { return error_; }

private:
    mutable QPrinter printer_;
    std::unique_ptr<TMWPdfTarget> file_; // printing to a file chosen in the dialog
    QString error_;
};

// Whether a system printer is installed.
bool systemPrinterInstalled();

} // namespace quarn
