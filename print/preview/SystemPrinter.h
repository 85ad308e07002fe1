#pragma once
// The system printer (a CUPS queue) as the page engine's target. The pages are written
// as a PDF file at the printer's resolution, positions measured from the sheet's
// corner as in the PDF route, and that file goes to the queue as one job (libcups),
// which is followed until the queue has taken it. The queue is looked up for every
// job: one that is missing, stopped or refuses the job is named in a message that
// offers another printer or a PDF file, so no printout goes nowhere unsaid.
//
// The print dialog (Qt's, through the dialog seam) chooses the queue, the copies and
// the pages; the printer settings (tray, sides, resolution) are kept here and go to the
// queue with every job, whatever paper the script asks for.

#include "print/engine/PdfTarget.h"
#include "print/engine/PrintTarget.h"

#include <QList>
#include <QPair>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>

class QWidget;

namespace quarn {

class TSystemPrinterTarget : public TMWPrintTarget {
public:
    TSystemPrinterTarget();
    ~TSystemPrinterTarget() override;

    QPrinter& printer() { return printer_; }

    // The queue chosen for the next job; empty: the default queue.
    const QString& printerName() const { return queue_; }
    void setPrinterName(const QString& name) { queue_ = name; }
    // The queue (or PDF file) the last printout went to; empty when none went out.
    const QString& deliveredTo() const { return deliveredTo_; }

    // Printer settings that go with every job: IPP option names and values
    // ("media-source", "sides", "printer-resolution"); an empty value removes one.
    QString option(const QString& name) const;
    void setOption(const QString& name, const QString& value);
    const QList<QPair<QString, QString>>& options() const { return options_; }
    // Pixels per inch of the pages sent: the chosen "printer-resolution", else 600.
    int resolution() const;
    // The window the questions of a job belong to.
    void setDialogParent(QWidget* parent) { parent_ = parent; }

    bool exists(bool withDialog) const override;
    TMWPaperSetting paper() const override { return paper_; }
    void setPaper(const TMWPaperSetting& paper) override;
    int copies() const override { return copies_; }
    void setCopies(int copies) override { copies_ = copies > 0 ? copies : 1; }
    bool choosePages(int pageCount, TMWPageRange& range) override;
    // The print dialog once for many forms ("Drukuj zaznaczone formularze (3)"): the
    // queue, copies and settings for the jobs that follow, each printed without asking;
    // no page range and no file. False when cancelled.
    bool chooseQueue(int forms);
    QPagedPaintDevice* begin(const QString& title) override;
    TMWDeviceMeasures measures() const override;
    // Sends the written pages to the queue; a failure the user has been told of and
    // has not saved elsewhere is thrown as TMWOutputFailure.
    bool finish() override;
    void abort() override;
    QString errorString() const override { return error_; }

private:
    // The print dialog (through the dialog seam, type "print"); range null: for many
    // forms, without a page range or a file.
    bool askPrintDialog(const QString& caption, int pageCount, TMWPageRange* range);
    void deliver(const QString& spoolFile);
    // The options a job goes to the queue with: the settings, the script's sheet.
    QList<QPair<QString, QString>> jobOptions() const;
    // After a problem: another queue's name, "" for a PDF file saved, or nothing to stop.
    bool chooseInstead(const QString& problem, QString& queue);
    bool saveAsPdf(const QString& spoolFile);

    QPrinter printer_;
    QString queue_;
    QString deliveredTo_;
    QString title_;
    QList<QPair<QString, QString>> options_;
    TMWPaperSetting paper_{9, poPortrait};
    int copies_ = 1;
    QWidget* parent_ = nullptr;
    std::unique_ptr<TMWPdfTarget> file_;  // a PDF file chosen in the print dialog
    std::unique_ptr<TMWPdfTarget> spool_; // the pages for the queue
    std::unique_ptr<QTemporaryDir> spoolDir_;
    QString error_;
};

// Whether a system printer (a CUPS queue) is installed.
bool systemPrinterInstalled();

} // namespace quarn
