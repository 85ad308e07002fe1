/*
 * Sends print jobs to CUPS through a PDF spool, or to a PDF file the user picked. The print
 * dialog, scripted through dialogs::ask or shown as a QPrintDialog, sets the queue, copies, page
 * range and options, and may set file_; begin then opens either that file or a spool PDF in a
 * temporary directory at the resolution option's dpi. finish closes it and, for a spool, deliver
 * submits it to the queue, offering other queues or a PDF copy when the queue reports a problem or
 * refuses it. options_ holds the IPP name and value pairs shared by the settings dialog, the print
 * dialog and each submission.
 */
#include "print/preview/SystemPrinter.h"

#include "platform/Dialogs.h"
#include "platform/SystemError.h"
#include "print/engine/PaperTable.h"
#include "print/preview/CupsQueues.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QSaveFile>

namespace quarn {

namespace {

// Always the last choice offered by chooseInstead; choosing it means saving to a file.
const QString kPdfChoice = QStringLiteral("Zapisz wydruk do pliku PDF…");

// The options Qt's printer properties dialog collects for CUPS (pairs of name and
// value), kept by its print engine under this key.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// DuplexAuto has no sides keyword and gives an empty string, so the stored sides option is left
// alone.
QString sidesOf(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexAuto:
        break;
    }
    return {};
}

// Any other keyword, empty included, maps to DuplexAuto.
QPrinter::DuplexMode duplexOf(const QString& sides)
{
    if (sides == u"two-sided-long-edge")
        return QPrinter::DuplexLongSide;
    if (sides == u"two-sided-short-edge")
        return QPrinter::DuplexShortSide;
    if (sides == u"one-sided")
        return QPrinter::DuplexNone;
    return QPrinter::DuplexAuto;
}

} // namespace

bool systemPrinterInstalled()
{
    return !cups::queues().isEmpty();
}

// Full page: the printer's coordinates start at the sheet's corner rather than inside its margins.
TSystemPrinterTarget::TSystemPrinterTarget()
    : printer_(QPrinter::HighResolution)
{
    printer_.setFullPage(true);
}

TSystemPrinterTarget::~TSystemPrinterTarget() = default;

// The first pair with this name, or empty.
QString TSystemPrinterTarget::option(const QString& name) const
{
    for (const auto& [key, value] : options_) {
        if (key == name)
            return value;
    }
    return {};
}

void TSystemPrinterTarget::setOption(const QString& name, const QString& value)
{
    // Replaces every pair of this name; an empty value removes the option altogether, which is how
    // a default entry clears it.
    options_.removeIf([&](const QPair<QString, QString>& o) { return o.first == name; });
    if (!value.isEmpty())
        options_ << qMakePair(name, value);
}

int TSystemPrinterTarget::resolution() const
{
    // The part before "x" with "dpi" removed: "600x1200dpi" gives 600, "300dpi" gives 300.
    const int dpi = option(QStringLiteral("printer-resolution")).section(u'x', 0, 0).remove(QStringLiteral("dpi")).toInt();
    // Missing or unparsable values, and those outside 72..2400, fall back to 600.
    return dpi >= 72 && dpi <= 2400 ? dpi : 600;
}

bool TSystemPrinterTarget::exists(bool withDialog) const
{
    // The print dialog also offers a PDF file; without any printer the pages then get
    // the choice of a file when they are to go out.
    return withDialog || systemPrinterInstalled();
}

void TSystemPrinterTarget::setPaper(const TMWPaperSetting& paper)
{
    paper_ = paper;
    // A chosen PDF file takes the paper at once; a spool gets it in begin.
    if (file_)
        file_->setPaper(paper);
}

bool TSystemPrinterTarget::choosePages(int pageCount, TMWPageRange& range)
{
    // The range starts as the whole document, which a dialog that leaves the range untouched
    // keeps.
    range = {1, pageCount};
    return askPrintDialog(QStringLiteral("Drukuj"), pageCount, &range);
}

bool TSystemPrinterTarget::chooseQueue(int forms)
{
    // No page count and no range: the marked forms are printed, each as a job of its own.
    return askPrintDialog(QStringLiteral("Drukuj zaznaczone formularze (%1)").arg(forms), 0, nullptr);
}

bool TSystemPrinterTarget::askPrintDialog(const QString& caption, int pageCount, TMWPageRange* range)
{
    // A file chosen for an earlier job does not carry over to this one.
    file_.reset();
    const QString current = queue_.isEmpty() ? cups::defaultQueue() : queue_;
    dialogs::Request request;
    request.type = QStringLiteral("print");
    request.caption = caption;
    // The page count goes into the text only when a range is asked for.
    request.text = range ? QString::number(pageCount) : QString();
    for (const cups::Queue& q : cups::queues())
        request.items << q.name;
    // A scripted answer: Cancel, or Ok with the printer (index of items, -1 keeps the
    // current one), an optional file (text) and the range and copies (lines: from, to
    // and copies). Many forms take no range and no file: each goes out as a job of
    // its own, and one file would hold only the last.
    if (const auto reply = dialogs::ask(request)) {
        if (reply->answer == dialogs::Answer::Cancel)
            return false;
        // A scripted Ok fixes the current queue in queue_ even when the index keeps it, so later
        // jobs use it too.
        queue_ = current;
        if (reply->index >= 0 && reply->index < request.items.size())
            queue_ = request.items.at(reply->index);
        // Lines "2" and "5" give pages 2 to 5; a third line, when present, is the copy count.
        if (range && reply->lines.size() >= 2)
            *range = {reply->lines.at(0).toInt(), reply->lines.at(1).toInt()};
        if (reply->lines.size() >= 3)
            setCopies(reply->lines.at(2).toInt());
        if (range && !reply->text.isEmpty()) {
            file_ = std::make_unique<TMWPdfTarget>(reply->text);
            file_->setPaper(paper());
        }
        return true;
    }
    printer_.setOutputFormat(QPrinter::NativeFormat);
    if (!current.isEmpty())
        printer_.setPrinterName(current);
    printer_.setCopyCount(copies_);
    // The dialog shows the sides chosen in the printer settings, so that leaving it as
    // it stands keeps them.
    if (const QString sides = option(QStringLiteral("sides")); !sides.isEmpty())
        printer_.setDuplex(duplexOf(sides));
    QPrintDialog dialog(&printer_, parent_);
    dialog.setWindowTitle(caption);
    // Range and print-to-file are offered only when a range is asked for, for the same reason as
    // in the scripted case.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, range != nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, range != nullptr);
    if (range) {
        dialog.setMinMax(1, pageCount);
        dialog.setFromTo(1, pageCount);
    }
    // Reset before each showing so the dialog opens on all pages, not on an earlier job's range.
    printer_.setPrintRange(QPrinter::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A range with no end runs to the last page: from 3 with to 0 in a 10-page document gives 3 to
    // 10.
    if (range && printer_.printRange() == QPrinter::PageRange && printer_.fromPage() > 0)
        *range = {printer_.fromPage(), printer_.toPage() > 0 ? printer_.toPage() : pageCount};
    setCopies(printer_.copyCount());
    // A PDF chosen in the dialog becomes file_ only when a range was asked for; the printer is put
    // back to native output either way so the next dialog does not open on the file.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
        if (range) {
            file_ = std::make_unique<TMWPdfTarget>(printer_.outputFileName());
            file_->setPaper(paper());
        }
        printer_.setOutputFileName({});
        printer_.setOutputFormat(QPrinter::NativeFormat);
        // With a file chosen, the queue and options stay as they were.
        if (range)
            return true;
    }
    // Otherwise the dialog's printer, sides and printer properties become the target's queue and
    // options.
    queue_ = printer_.printerName();
    if (const QString sides = sidesOf(printer_.duplex()); !sides.isEmpty())
        setOption(QStringLiteral("sides"), sides);
    // What the printer's properties in the dialog chose (tray and the like).
    if (QPrintEngine* engine = printer_.printEngine()) {
        const QStringList pairs = engine->property(kCupsOptionsKey).toStringList();
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
            setOption(pairs.at(i), pairs.at(i + 1));
    }
    return true;
}

QPagedPaintDevice* TSystemPrinterTarget::begin(const QString& title)
{
    error_.clear();
    deliveredTo_.clear();
    // The document's own title takes precedence over the one passed in.
    title_ = documentInfo().title.isEmpty() ? title : documentInfo().title;
    TMWPdfTarget* target = file_.get();
    // Without a chosen file the pages go to wydruk.pdf in a fresh temporary directory, at the
    // resolution option's dpi, for finish to submit.
    if (!target) {
        spoolDir_ = std::make_unique<QTemporaryDir>();
        if (!spoolDir_->isValid()) {
            error_ = QStringLiteral("Nie można utworzyć pliku tymczasowego wydruku");
            return nullptr;
        }
        spool_ = std::make_unique<TMWPdfTarget>(spoolDir_->filePath(QStringLiteral("wydruk.pdf")), resolution());
        spool_->setPaper(paper_);
        target = spool_.get();
    }
    target->setDocumentInfo(documentInfo());
    QPagedPaintDevice* device = target->begin(title);
    // On failure the target's reason is kept in error_ and null is returned.
    if (!device)
        error_ = target->errorString();
    return device;
}

TMWDeviceMeasures TSystemPrinterTarget::measures() const
{
    if (file_)
        return file_->measures();
    if (spool_)
        return spool_->measures();
    // Before begin, a PDF target with no file name is built only to report the paper's measures at
    // that resolution.
    TMWPdfTarget sheet(QString(), resolution());
    sheet.setPaper(paper_);
    return sheet.measures();
}

bool TSystemPrinterTarget::finish()
{
    // A chosen file is finished and dropped; on success its name is recorded as where the job
    // went.
    if (file_) {
        const bool ok = file_->finish();
        if (ok)
            deliveredTo_ = file_->fileName();
        else
            error_ = file_->errorString();
        file_.reset();
        return ok;
    }
    if (!spool_) {
        error_ = QStringLiteral("Dokument nie został rozpoczęty");
        return false;
    }
    const bool written = spool_->finish();
    // The name is read before the spool is released.
    const QString spoolFile = spool_->fileName();
    if (!written) {
        error_ = spool_->errorString();
        spool_.reset();
        return false;
    }
    // The spool and its temporary directory are released on both paths, also when deliver throws;
    // the exception then goes on to the caller.
    try {
        deliver(spoolFile);
    } catch (...) {
        spool_.reset();
        spoolDir_.reset();
        throw;
    }
    spool_.reset();
    spoolDir_.reset();
    return true;
}

void TSystemPrinterTarget::deliver(const QString& spoolFile)
{
    QString queue = queue_.isEmpty() ? cups::defaultQueue() : queue_;
    // At most 20 tries, each on the queue the user chose after the previous failure.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // An empty queue with no queues installed is the no-printer case; otherwise the queue is
        // asked for a problem before anything is submitted.
        QString problem = queue.isEmpty() && !systemPrinterInstalled() ? noPrinterMessage() : cups::problemOf(queue);
        if (problem.isEmpty()) {
            const cups::Submission sent = cups::submitPdf(queue, spoolFile, title_, copies_, jobOptions());
            if (sent.ok) {
                deliveredTo_ = queue;
                return;
            }
            // A refused submission is handled like a reported problem.
            problem = sent.error;
        }
        // Declining the choice ends the job with an empty failure text, so no further message is
        // shown.
        if (!chooseInstead(problem, queue))
            throw TMWOutputFailure(QString());
        // An empty queue here means the PDF choice was taken.
        if (queue.isEmpty()) {
            if (!saveAsPdf(spoolFile))
                throw TMWOutputFailure(QString());
            return;
        }
    }
    throw TMWOutputFailure(QStringLiteral("Wydruk nie został wysłany do żadnej drukarki."));
}

QList<QPair<QString, QString>> TSystemPrinterTarget::jobOptions() const
{
    // The sheet is the script's, whatever the queue would take by default; the tray
    // goes with it.
    const QString tray = QStringLiteral("media-source");
    // Every stored option except the media ones goes as it is; media-col is rebuilt from the
    // script's paper code in millimetres and the tray, so an earlier media or media-col option
    // cannot replace the script's sheet.
    QList<QPair<QString, QString>> sent;
    for (const auto& o : options_) {
        if (o.first != tray && o.first != u"media-col" && o.first != u"media")
            sent << o;
    }
    sent << qMakePair(QStringLiteral("media-col"),
                      cups::mediaCollection(pageSizeForCode(paper_.code).size(QPageSize::Millimeter), option(tray)));
    return sent;
}

bool TSystemPrinterTarget::chooseInstead(const QString& problem, QString& queue)
{
    QStringList choices;
    for (const cups::Queue& q : cups::queues()) {
        // The failing queue itself is left out, as are queues not accepting jobs and those in
        // state 5.
        if (q.name != queue && q.accepting && q.state != 5)
            choices << q.name;
    }
    choices << kPdfChoice;
    const QString question = problem + QStringLiteral("\n\nWybierz inną drukarkę albo zapisz wydruk do pliku PDF.");
    int chosen = -1;
    dialogs::Request request{QStringLiteral("printerproblem"), QStringLiteral("Uwaga!"), question,
                             dialogs::Kind::Warning, choices};
    if (const auto reply = dialogs::ask(request)) {
        if (reply->answer == dialogs::Answer::Cancel)
            return false;
        chosen = reply->index;
        // A scripted reply may name its choice by text instead of index.
        if (chosen < 0 && !reply->text.isEmpty())
            chosen = static_cast<int>(choices.indexOf(reply->text));
    } else {
        QInputDialog dialog(parent_);
        dialog.setWindowTitle(QStringLiteral("Uwaga!"));
        dialog.setLabelText(question);
        dialog.setComboBoxItems(choices);
        dialog.setComboBoxEditable(false);
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QStringLiteral("Anuluj"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = static_cast<int>(choices.indexOf(dialog.textValue()));
    }
    // A choice not in the list, such as an unknown text, counts as declining.
    if (chosen < 0 || chosen >= choices.size())
        return false;
    // The last entry is the PDF choice, handed back as an empty queue.
    queue = chosen == choices.size() - 1 ? QString() : choices.at(chosen);
    return true;
}

bool TSystemPrinterTarget::saveAsPdf(const QString& spoolFile)
{
    const QString start = QDir::home().filePath(QStringLiteral("wydruk.pdf"));
    const QString target =
        dialogs::chooseSaveFile(QStringLiteral("Drukuj do pliku PDF"), start, QStringLiteral("Pliki PDF (*.pdf)"), parent_);
    // An empty name means the save dialog was cancelled.
    if (target.isEmpty())
        return false;
    QFile in(spoolFile);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly)) {
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Nie można odczytać pliku %1: %2").arg(spoolFile, fileErrorReason(in)),
                         {}, parent_);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write leaves any existing file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() || !out.commit()) {
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Nie można zapisać pliku %1: %2").arg(target, fileErrorReason(out)),
                         {}, parent_);
        return false;
    }
    deliveredTo_ = target;
    return true;
}

// Aborts whichever output is open and removes the spool directory, so the next begin starts with
// nothing left over.
void TSystemPrinterTarget::abort()
{
    if (file_) {
        file_->abort();
        file_.reset();
    }
    if (spool_) {
        spool_->abort();
        spool_.reset();
    }
    spoolDir_.reset();
}

} // namespace quarn
