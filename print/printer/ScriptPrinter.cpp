/*
 * Drives one print job: parameters, tables and a page filter are collected into it by the Add and
 * Set calls, then Print or Preview copies the public settings into the job, reads any parameters
 * file, picks where pages go and runs it. Pages go to a PDF target when PdfFile or the environment
 * names a file, and otherwise to a system printer target that is created on first use and kept, so
 * settings chosen for it last across jobs. When ShowProgress is set, the job's progress callbacks
 * and preview hook drive a progress window for that one run, and runJob detaches them afterwards.
 */
#include "print/printer/ScriptPrinter.h"

#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "print/engine/PdfTarget.h"
#include "print/preview/PreviewForm.h"
#include "print/preview/PrintOutput.h"
#include "print/preview/PrinterSettings.h"
#include "print/preview/PrintProgress.h"
#include "print/preview/SystemPrinter.h"
#include "print/printer/ScriptJob.h"
#include "print/script/ScriptText.h"

#include <QFile>
#include <QRegularExpression>

namespace quarn {

TScriptPrinter::TScriptPrinter()
    : job_(std::make_unique<TfrmScript>())
{
}

TScriptPrinter::~TScriptPrinter()
{
    // Members are destroyed in reverse order of declaration, so pdf_ and printer_ go before job_;
    // the report must no longer point at either of them when it is destroyed.
    job_->Report.setTarget(nullptr);
}

void TScriptPrinter::AddParam(int number, const QString& text)
{
    // Appends "number=text"; for example, AddParam(3, "abc") adds "3=abc", and a number given
    // twice adds a second entry.
    job_->Params << QString::number(number) + u'=' + text;
}

void TScriptPrinter::AddParamCond(int number, bool condition, const QString& ifTrue, const QString& ifFalse)
{
    AddParam(number, condition ? ifTrue : ifFalse);
}

void TScriptPrinter::ClearParams()
{
    job_->Params.clear();
}

void TScriptPrinter::AddTable(std::shared_ptr<TScriptDataSet> dataSet)
{
    job_->Items.AddTable(std::move(dataSet));
}

void TScriptPrinter::SetPageFilter(const QString& filter)
{
    job_->PageFilter = filter;
}

TMWPrintTarget* TScriptPrinter::Target()
{
    // An explicit PdfFile takes precedence over the environment; when both are empty, pages go to
    // the system printer.
    const QString file = PdfFile.isEmpty() ? printPdfFileFromEnvironment() : PdfFile;
    if (!file.isEmpty()) {
        // One PDF target is kept and renamed for each job instead of being recreated.
        if (!pdf_)
            pdf_ = std::make_unique<TMWPdfTarget>(file);
        pdf_->setFileName(file);
        return pdf_.get();
    }
    // The queue is looked up when the pages go out (TSystemPrinterTarget::finish), so
    // a queue removed or stopped since the last job is noticed.
    return &SystemPrinter();
}

TSystemPrinterTarget& TScriptPrinter::SystemPrinter()
{
    if (!printer_)
        printer_ = std::make_unique<TSystemPrinterTarget>();
    // The parent is set again on every call because DialogParent is a public field that may change
    // between jobs.
    printer_->setDialogParent(DialogParent);
    return *printer_;
}

bool TScriptPrinter::SetupPrinter()
{
    return setUpPrinter(SystemPrinter(), DialogParent);
}

void TScriptPrinter::readParamsFile()
{
    QFile file(ParamsFile);
    // A file that cannot be opened adds no parameters and is not reported.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = decodeCp1250OrUtf8(file.readAll());
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        // A line without "=" is no parameter: taking its number from the whole line would
        // make the value a parameter named like itself.
        const qsizetype eq = line.indexOf(u'=');
        int n = 0;
        // Skips a line that has no "=", whose left side is not an integer, or whose number is 0 or
        // less; for example, " 4 = abc " adds "4=abc".
        if (eq < 0 || !script::readInt(script::trimmedView(QStringView(line).left(eq)), n) || n <= 0)
            continue;
        AddParam(n, script::trimmed(QStringView(line).mid(eq + 1)));
    }
}

bool TScriptPrinter::runJob(bool preview)
{
    // The progress window lets events through; a job asked for meanwhile is refused.
    if (running_)
        return false;
    // The flag is cleared on every path out, including after an exception, because the catch below
    // swallows everything.
    running_ = true;
    TfrmScript& job = *job_;
    std::unique_ptr<TPrintProgress> progress;
    bool ok = false;
    try {
        job.Caption = Title;
        job.ScriptFile = ScriptFile;
        job.DataFile = DataFile;
        job.Description = Description;
        job.DocumentTitle = DocumentTitle;
        job.DocumentSubject = DocumentSubject;
        job.PictureDir = PictureDir;
        job.Parts = Parts;
        // The file's parameters are appended after those added in code on every run, so running
        // twice without ClearParams adds its entries twice.
        if (!ParamsFile.isEmpty())
            readParamsFile();
        job.Copies = Copies;
        job.ShowPrintDialog = ShowPrintDialog;
        // The target is resolved for each run, so a change to PdfFile or to the environment takes
        // effect at the next job.
        job.Report.setTarget(Target());
        attachPreviewWindow(job.Report, DialogParent);
        if (ShowProgress) {
            progress = std::make_unique<TPrintProgress>(Title, DialogParent, ProgressDelay);
            TPrintProgress* window = progress.get();
            // A false result from OnProgress makes runItems stop the document with
            // TMWDocumentStop.
            job.OnProgress = [window](int page) {
                // The page counter can be 0 before the first page starts; it is shown as page 1.
                return window->step(QStringLiteral("Przygotowanie wydruku: strona %1").arg(std::max(page, 1)));
            };
            job.Report.OnPageOut = [window](int done, int total) {
                return window->step(QStringLiteral("Drukowanie: strona %1 z %2").arg(done).arg(total));
            };
            // The existing preview hook is moved into a wrapper that pauses the progress window
            // before the preview shows. The wrapper holds a raw pointer to the window, which is
            // why the hook is attached again after the run.
            job.Report.showPreview = [window, show = std::move(job.Report.showPreview)](TMWPrintObject& engine) {
                window->pause();
                show(engine);
            };
        }
        ok = job.Execute(preview);
    } catch (...) {
        // Any exception, a user stop included, ends as a false result; the cleanup below still
        // runs.
        ok = false;
    }
    // Both callbacks capture the progress window, which is destroyed when progress leaves scope,
    // so they are cleared first.
    job.OnProgress = nullptr;
    job.Report.OnPageOut = nullptr;
    attachPreviewWindow(job.Report, DialogParent); // without the progress window, which goes now
    running_ = false;
    return ok;
}

bool TScriptPrinter::Print()
{
    return runJob(false);
}

bool TScriptPrinter::Preview()
{
    return runJob(true);
}

} // namespace quarn
