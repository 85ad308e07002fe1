/*
 * Renders a computed form through its print script into a PDF file. For a printer, the PDF is made
 * in a temporary folder and submitted to a CUPS queue with the sheet size as its media.
 * listPrinters prints one line per queue.
 */
#include "Printing.h"

#include "platform/Paths.h"
#include "print/engine/PaperTable.h"
#include "print/manager/FormDocument.h"
#include "print/manager/FormParams.h"
#include "print/manager/ReturnParts.h"
#include "print/preview/CupsQueues.h"
#include "print/printer/ScriptPrinter.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace quarn::cli {

namespace {

// sheet: the script's sheet in millimetres, once printed.
bool writePdf(IQuarnDruk* form, const QVector<int>& pages, const QString& pdfFile, QString* error, QSizeF* sheet = nullptr)
{
    QString script, values, name;
    // The script, the current values and the form name all come from the form itself; any failure
    // stops the print before anything is drawn.
    if (FAILED(form->get_FormFileName(&script)) || FAILED(form->get_Values(&values)) || FAILED(form->get_FormName(&name))) {
        *error = QString::fromUtf8("formularz nie podał swojego skryptu wydruku");
        return false;
    }
    if (!QFileInfo(script).isFile()) {
        *error = QString::fromUtf8("brak skryptu wydruku %1").arg(script);
        return false;
    }
    TScriptPrinter printer;
    printer.ScriptFile = script;
    printer.Description = name;
    // Pictures are looked for in the script's own folder, given with a trailing slash.
    printer.PictureDir = QFileInfo(script).absolutePath() + QLatin1Char('/');
    printer.PdfFile = pdfFile;
    const TFormDocument document = formDocument(form);
    printer.DocumentTitle = document.title;
    printer.DocumentSubject = document.subject;
    // Each box value of the form becomes a numbered script parameter.
    for (const TFormParam& param : paramsFromValues(values, false))
        printer.AddParam(param.number, param.value);
    // Without a choice of pages the whole return: its attachments follow its pages.
    if (pages.isEmpty()) {
        // Parts are set only for the whole return; with chosen pages, just those pages of the form
        // itself are printed.
        TReturnParts whole = returnParts(form, false, false);
        if (!whole.error.isEmpty()) {
            *error = whole.error;
            return false;
        }
        printer.Parts = std::move(whole.parts);
    }
    QString filter;
    // Pages {1, 3} give the filter "1,3,", and no pages give an empty filter.
    for (int page : pages)
        filter += QString::number(page) + QLatin1Char(',');
    printer.SetPageFilter(filter);
    if (!printer.Print()) {
        *error = QString::fromUtf8("%1: wydruk nie powiódł się (skrypt %2)").arg(pdfFile, script);
        return false;
    }
    if (sheet)
        *sheet = pageSizeForCode(paperEntry(printer.Job().Report.PaperSize).code).size(QPageSize::Millimeter);
    return true;
}

} // namespace

bool printToPdf(IQuarnDruk* form, const QVector<int>& pages, const PrintDestination& to, QString* error)
{
    // With no printer named, the PDF goes straight to the given file.
    if (to.printer.isEmpty())
        return writePdf(form, pages, to.pdfFile, error);
    // A queue that cannot take the job is said before anything is drawn.
    if (const QString problem = cups::problemOf(to.printer); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    // The folder and its PDF are removed when spool goes out of scope, so the file exists only
    // until this function returns.
    QTemporaryDir spool;
    if (!spool.isValid()) {
        *error = QString::fromUtf8("nie można utworzyć pliku tymczasowego wydruku");
        return false;
    }
    const QString file = spool.filePath(QStringLiteral("wydruk.pdf"));
    QSizeF sheet;
    if (!writePdf(form, pages, file, error, &sheet))
        return false;
    QString name;
    // A form name that cannot be read leaves the job unnamed; printing goes on.
    if (FAILED(form->get_FormName(&name)))
        name.clear();
    const cups::Submission sent = cups::submitPdf(to.printer, file, name, to.copies,
                                                     {qMakePair(QStringLiteral("media-col"), cups::mediaCollection(sheet))});
    if (!sent.ok) {
        *error = sent.error;
        return false;
    }
    // The job number goes to stderr, keeping stdout free.
    std::fprintf(stderr, "zefo: %s\n",
                 QString::fromUtf8("zadanie %1 przyjęte przez drukarkę „%2”").arg(sent.job).arg(to.printer).toLocal8Bit().constData());
    return true;
}

int listPrinters()
{
    const QList<cups::Queue> queues = cups::queues();
    if (queues.isEmpty()) {
        std::fprintf(stderr, "zefo: %s\n", QString::fromUtf8("Nie zainstalowano żadnej drukarki.").toLocal8Bit().constData());
        return 1;
    }
    for (const cups::Queue& q : queues) {
        // Queue states 5 and 4 get their own words; any other state reads as ready.
        QString state = q.state == 5 ? QString::fromUtf8("zatrzymana")
                        : q.state == 4 ? QString::fromUtf8("drukuje")
                                       : QString::fromUtf8("gotowa");
        if (!q.accepting)
            state += QString::fromUtf8(", nie przyjmuje zadań");
        QString line = q.name + QLatin1Char('\t') + state;
        if (q.isDefault)
            line += QString::fromUtf8("\tdomyślna");
        std::printf("%s\n", line.toUtf8().constData());
    }
    // The exit status is 1 also when stdout cannot be flushed.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace quarn::cli
