// The print job: reading the script, the document around the run, and page breaks.
#include "print/printer/ScriptJob.h"

#include "platform/Dialogs.h"
#include "print/script/ScriptFiles.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace quarn {

namespace {

// Millimetres breaks out to the shared mtMM return, which also serves any value the switch does
// not name.
TMWMeasurement engineUnit(TMeasure unit)
{
    switch (unit) {
    case TMeasure::Inches:
        return mtInches;
    case TMeasure::Pixels:
        return mtPixels;
    case TMeasure::Millimetres:
        break;
    }
    return mtMM;
}

} // namespace

// Through the page callbacks, onNewPage runs the footer of the page being left and afterNewPage
// runs the header of the new page.
TfrmScript::TfrmScript()
{
    Report.Measurement = mtMM;
    Report.AutoPageFeed = true;
    Report.ShowProgress = false;
    Report.ShowPrintDialog = false;
    Report.PrintPageNumbers = false;
    Report.Transparent = false;
    Report.Orientation = poPortrait;
    Report.PaperSize = PAPER_A4;
    Report.OnNewPage = [this] { onNewPage(); };
    Report.AfterNewPage = [this] { afterNewPage(); };
    Items.OnMessage = [](const QString& text) { dialogs::message(dialogs::Kind::Information, text); };
}

TfrmScript::~TfrmScript() = default;

// Clears what an earlier Record left, so the same object can run again. A PageCounter of 0 marks
// that no page has been started yet, which pageBreak and onNewPage both test.
void TfrmScript::resetJob()
{
    Items.Job.Reset();
    CutBoxes.clear();
    Report.Transparent = true;
    textX_ = textY_ = 20;
    currentProc_.clear();
    inRepeat_ = false;
    pendingOrigin_.reset();
    line_ = 0;
    Items.PageCounter = 0;
    Items.InTextBlock = false;
}

QString TfrmScript::nothingToPrint()
{
    // The checks run in order: missing file, unreadable file, then empty. With an empty name the
    // message is trimmed of its trailing space.
    const QFileInfo file(script::resolveFile(ScriptFile));
    if (ScriptFile.trimmed().isEmpty() || !file.exists())
        return (QStringLiteral("Brak pliku wydruku ") + ScriptFile).trimmed();
    if (!file.isFile() || !file.isReadable())
        return QStringLiteral("Nie można odczytać pliku wydruku ") + ScriptFile;
    // This counts as empty only when nothing was read and no page filter narrowed the reading.
    // With a filter, the whole script is read again to tell an empty file from empty chosen pages.
    bool empty = Items.Count() == 0 && PageFilter.isEmpty();
    if (!empty) {
        // Nothing on the chosen pages: is there anything on any page? Reading may change
        // the process-wide keys, which belong to the reading that counts.
        const TProcessScriptState process = TProcessScriptState::current();
        TPrintItems whole;
        whole.Read(ScriptFile, QString());
        empty = whole.Count() == 0;
        TProcessScriptState::current() = process;
    }
    // Anything other than an empty file is reported as a form analysis error.
    return empty ? QStringLiteral("Plik wydruku jest pusty") : QStringLiteral("Błąd analizy formularza wydruku!");
}

bool TfrmScript::readScript()
{
    // A script that cannot be read, or whose chosen pages hold nothing, would print
    // empty sheets: the user is told why and nothing is printed.
    if (!Items.Read(ScriptFile, PageFilter) || Items.Count() == 0) {
        dialogs::message(dialogs::Kind::Error, nothingToPrint(), QStringLiteral("Błąd!"));
        return false;
    }
    // Maps each procedure name to the 0-based indexes of its first and last item, skipping Page
    // items. A repeated name only moves the end, so items at 3, 4 and 5 named P give {3, 5}.
    procedures_.clear();
    for (int i = 0; i < Items.Count(); ++i) {
        const TPrintItem& item = Items.Item(i);
        if (item.ProcName.isEmpty() || item.Code == TItemCode::Page)
            continue;
        auto found = procedures_.find(item.ProcName);
        if (found == procedures_.end())
            procedures_.insert(item.ProcName, {i, i});
        else
            found->second = i;
    }
    return true;
}

bool TfrmScript::Record()
{
    resetJob();
    if (!readScript())
        return false;
    Items.ClearTableState();
    Items.DataFile = DataFile;
    Items.AddParamItems(Params);

    Report.ShowPrintDialog = ShowPrintDialog;
    const QString application = QGuiApplication::applicationDisplayName();
    Report.Title = application + QStringLiteral(" : ") + Description;
    // The unit, sheet and orientation come from the script as read, replacing the constructor's A4
    // portrait millimetres.
    Report.Measurement = engineUnit(Items.Job.Unit);
    Report.PaperSize = Items.Job.PaperSize;
    Report.Orientation = Items.Job.Landscape ? poLandscape : poPortrait;

    TMWPrintTarget* target = Report.target();
    if (target)
        target->setDocumentInfo({DocumentTitle.isEmpty() ? Items.DocumentName() : DocumentTitle,
                                 QStringLiteral("ZEFO 2000"), DocumentSubject});
    // The target's own copies are saved here and restored by Finish, abandon or recordParts, so
    // Copies holds for this job only. With no target, 1 is remembered.
    savedCopies_ = target ? target->copies() : 1;
    if (target)
        target->setCopies(Copies);
    // A failed BeginDocument returns before started_ is set, so a later Finish does nothing.
    if (!Report.BeginDocument())
        return false;
    started_ = true;
    budget_.Start(Limits);
    values_.StartWork(Limits.Evaluations);
    skippedPictures_.clear();
    bool ran = true;
    try {
        run();
    } catch (const TMWDocumentStop& stop) {
        abandon(stop);
        return false;
    } catch (...) {
        // An item that fails ends the run; the pages so far are printed.
        Items.CloseQueries();
        // started_ stays true here, unlike after a stop, and that is how Finish can still output
        // the pages recorded so far while Record reports false.
        ran = false;
    }
    noteSkippedPictures();
    return ran;
}

// Drops the document and puts the copies back. A stop the user asked for ends without a message.
void TfrmScript::abandon(const TMWDocumentStop& stop)
{
    Items.CloseQueries();
    started_ = false;
    Report.AbandonDocument();
    if (TMWPrintTarget* target = Report.target())
        target->setCopies(savedCopies_);
    if (!stop.byUser())
        dialogs::message(dialogs::Kind::Error, stop.text());
}

// Warns once, with one file and reason per line, then clears the list so a later Finish does not
// name the same pictures again.
void TfrmScript::noteSkippedPictures()
{
    if (skippedPictures_.isEmpty())
        return;
    dialogs::message(dialogs::Kind::Warning, QStringLiteral("Pominięto na wydruku obrazy, których nie można narysować:\n")
                                                 + skippedPictures_.join(u'\n'));
    skippedPictures_.clear();
}

// Each part runs in a fresh TfrmScript that shares this job's caption, picture folder, limits,
// progress callback and screen resolution.
bool TfrmScript::recordParts(std::vector<TMWPages>& pages, QStringList& cut)
{
    for (const TScriptPart& part : Parts) {
        TfrmScript job;
        job.Caption = Caption;
        job.ScriptFile = part.ScriptFile;
        job.Description = part.Description;
        job.Params = part.Params;
        job.PictureDir = PictureDir;
        job.Limits = Limits;
        job.OnProgress = OnProgress;
        // Recorded on the preview page as every job is; only the whole goes out.
        job.Report.Preview = true;
        job.Report.setScreenResolution(Report.screenResolution());
        std::optional<TMWPages> recorded;
        if (job.Record()) {
            // started_ is cleared so nothing later ends the part's document; EndRecording hands
            // over its pages instead. An empty result counts as failure, just like a failed
            // Record.
            job.started_ = false;
            recorded = job.Report.EndRecording();
            job.noteSkippedPictures();
        }
        // One failing part drops the whole document, including the main job's pages, and puts the
        // copies back.
        if (!recorded) {
            Items.CloseQueries();
            started_ = false;
            Report.AbandonDocument();
            if (TMWPrintTarget* target = Report.target())
                target->setCopies(savedCopies_);
            return false;
        }
        // The form is the first word of the part's description, so "X1 extra" gives "X1".
        const QString form = part.Description.section(u' ', 0, 0);
        for (int box : job.CutBoxes)
            cut << QStringLiteral("%1 poz. %2: tekst nie mieści się w polu wydruku").arg(form).arg(box);
        pages.push_back(std::move(*recorded));
    }
    return true;
}

bool TfrmScript::Finish(bool preview, std::vector<TMWPages> appended)
{
    // With no started document (after a failed read, a failed BeginDocument or abandon), Finish
    // reports success and leaves Execute's result to Record.
    if (!started_)
        return true;
    started_ = false;
    Report.Preview = preview;
    // The last page's footer runs here and may still stop the job (the engine then
    // says why and sends nothing out).
    const bool done = Report.EndDocument(std::move(appended));
    // The copies are put back whether or not EndDocument succeeded.
    if (TMWPrintTarget* target = Report.target())
        target->setCopies(savedCopies_);
    noteSkippedPictures();
    return done;
}

bool TfrmScript::Execute(bool preview)
{
    // A preview starts its document without a printer.
    Report.Preview = preview;
    bool ok = Record();
    std::vector<TMWPages> parts;
    QStringList lines;
    for (int box : CutBoxes)
        lines << QStringLiteral("poz. %1: tekst nie mieści się w polu wydruku").arg(box);
    // Parts are recorded only when the main job ran. A failing recordParts has already dropped the
    // document, so Finish is skipped.
    if (ok && !Parts.empty() && !recordParts(parts, lines))
        return false;
    // Said before the pages go out: which boxes lost part of their text.
    if (ok && !lines.empty()) {
        // Duplicates are removed so a box cut on several pages is named only once.
        lines.removeDuplicates();
        dialogs::message(dialogs::Kind::Warning, lines.join(u'\n'));
    }
    // A printout that could not be written is no success, even when the script ran.
    const bool finished = Finish(preview, std::move(parts));
    // When an item failed, ok is false while finished may be true: the pages still go out, yet
    // Execute reports failure.
    return ok && finished;
}

void TfrmScript::run()
{
    TScriptFont& font = Items.Job.DefaultFont;
    // font.Color is read with red in the low byte, then green, then blue, so 0x0000FF gives pure
    // red.
    Report.SetFont({font.Name, font.Size, QColor(font.Color & 0xFF, (font.Color >> 8) & 0xFF, (font.Color >> 16) & 0xFF),
                    font.Style});
    inRepeat_ = false;
    Items.InTextBlock = false;
    currentProc_.clear();
    runItems(1, Items.Count());
    Items.CloseQueries();
}

// ---- pages -----------------------------------------------------------------------

void TfrmScript::pageBreak(std::optional<QPair<double, double>> origin)
{
    // afterNewPage is called directly because the engine is not changing page. That means
    // onNewPage and its footer are skipped, so the counter is set to 1 by hand.
    if (Items.PageCounter == 0 && origin) {
        // The first "PAGE" of a run starts the page already open.
        Items.PageCounter = 1;
        pendingOrigin_ = origin;
        afterNewPage();
        return;
    }
    // The origin waits in pendingOrigin_ until the engine's afterNewPage applies it, which is
    // after onNewPage has run the old page's footer with the old origin.
    pendingOrigin_ = origin;
    Report.NewPage();
}

void TfrmScript::onNewPage()
{
    // No footer runs before the first page, since with PageCounter 0 there is no page to close.
    if (Items.PageCounter > 0)
        runFooter();
    ++Items.PageCounter;
}

void TfrmScript::afterNewPage()
{
    // The page is counted before the header runs, so a job that goes past Pages stops before
    // drawing on the extra page.
    budget_.CountPage(Items.PageCounter, line_);
    if (pendingOrigin_) {
        Items.Job.OriginX = pendingOrigin_->first;
        Items.Job.OriginY = pendingOrigin_->second;
        pendingOrigin_.reset();
    }
    runHeader();
    // The body area is lines per page times line height; the current position then goes back to
    // the origin's Y, whether new or kept.
    Report.SetBodyArea(Report.LinesPerPage() * Report.LineHeight(), 0);
    Report.SetCurrentY(Items.Job.OriginY);
}

void TfrmScript::runHeader()
{
    // The header can start on a page break from inside a procedure or a repetition, so
    // currentProc_ and inRepeat_ are put back on both the normal path and the throwing path.
    const QString saved = currentProc_;
    const bool repeat = inRepeat_;
    try {
        callProcedure(QStringLiteral("#HEADER"), 0, 0);
    } catch (...) {
        currentProc_ = saved;
        inRepeat_ = repeat;
        throw;
    }
    currentProc_ = saved;
    inRepeat_ = repeat;
}

void TfrmScript::runFooter()
{
    const QString saved = currentProc_;
    const bool repeat = inRepeat_;
    const double originY = Items.Job.OriginY;
    // The footer runs outside any repetition, with OriginY moved to FooterHeight above the
    // printable bottom. A printable height of 277 units and a FooterHeight of 20 put the footer's
    // origin at 257.
    inRepeat_ = false;
    Items.Job.OriginY = Report.PixelsToUnitsY(Report.PrintableSize().height()) - Items.Job.FooterHeight;
    auto restore = [&] {
        currentProc_ = saved;
        inRepeat_ = repeat;
        Items.Job.OriginY = originY;
    };
    try {
        callProcedure(QStringLiteral("#FOOTER"), 0, 0);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace quarn
