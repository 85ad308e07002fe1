#pragma once
// TScriptPrinter: prints or previews a print script with numbered parameters. It owns
// its print job and the places pages can go: the system printer, or a PDF file when
// one is named (PdfFile, else the environment variable ZEFO_PRINT_PDF).

#include "print/printer/ScriptJob.h"
#include "print/script/ScriptDataSet.h"

#include <QString>

#include <memory>

class QWidget;

namespace quarn {

class TMWPdfTarget;
class TMWPrintTarget;
class TSystemPrinterTarget;

class TScriptPrinter {
public:
    TScriptPrinter();
    ~TScriptPrinter();
    TScriptPrinter(const TScriptPrinter&) = delete;
    TScriptPrinter& operator=(const TScriptPrinter&) = delete;

    int Copies = 1;
    QString ScriptFile;
    QString DataFile;
    QString ParamsFile;
    QString Description;
    QString Title = QStringLiteral("Drukowanie");
    // What a PDF file says of itself: its title (empty: the script's document name)
    // and subject; the author is the program.
    QString DocumentTitle;
    QString DocumentSubject;
    bool ShowPrintDialog = false;
    // A PDF file to print to instead of the printer; empty: the file named by
    // ZEFO_PRINT_PDF, or the system printer when that is empty too.
    QString PdfFile;
    // Where picture files named without a folder are looked for.
    QString PictureDir;
    // Forms printed after the script's pages in the same document (the attachments of
    // a whole return), each with its own script and parameters; the page filter
    // chooses among the script's own pages only.
    std::vector<TScriptPart> Parts;
    // The parent of the preview window and the printer set-up dialog.
    QWidget* DialogParent = nullptr;
    // A job that takes longer than a moment shows its progress with "Przerwij" (the
    // print manager's window; not the tools that print without anyone watching).
    bool ShowProgress = false;
    // How long a job runs before its progress shows, in milliseconds.
    int ProgressDelay = 700;

    void AddParam(int number, const QString& text);
    void AddParamCond(int number, bool condition, const QString& ifTrue, const QString& ifFalse);
    void ClearParams();
    void AddTable(std::shared_ptr<TScriptDataSet> dataSet);
    // "Ustawienia drukarki": the printer and its tray, sides and resolution, kept for
    // the following jobs. True when confirmed.
    bool SetupPrinter();
    // The system printer, with the queue and settings chosen so far.
    TSystemPrinterTarget& SystemPrinter();
    // "1,3,": the pages to print; empty prints all.
    void SetPageFilter(const QString& filter);

    bool Print();
    bool Preview();

    TfrmScript& Job() { return *job_; }
    // Where the next job's pages go.
    TMWPrintTarget* Target();

private:
    bool runJob(bool preview);
    void readParamsFile();

    std::unique_ptr<TfrmScript> job_;
    bool running_ = false;
    std::unique_ptr<TSystemPrinterTarget> printer_;
    std::unique_ptr<TMWPdfTarget> pdf_;
};

} // namespace quarn
