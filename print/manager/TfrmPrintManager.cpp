/*
 * Runs one print job for an attached form object. Execute fills the window from the form through
 * IQuarnDruk. prepareJob turns the form's values, the capitals box and the whole-return parts into
 * settings of printer_. runPrinter then hands printer_ the checked pages and prints, previews or
 * writes a PDF. PrintToPdfFile, the ChooseBatchPrinter and PrintToChosenPrinter pair, and
 * FastPreview take the same preparation path without the modal loop. formObject_ is the shared
 * state: every prepare step reads it and done releases it, so a form must be attached again before
 * each run.
 */
#include "print/manager/TfrmPrintManager.h"

#include "interfaces/IQuarnDruk.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "print/manager/FormDocument.h"
#include "print/manager/FormParams.h"
#include "print/manager/ReturnParts.h"
#include "print/manager/TfrmEditArkusz.h"
#include "print/manager/TfrmUstawXY.h"
#include "print/manager/WindowParts.h"
#include "print/preview/SystemPrinter.h"
#include "print/script/ScriptSave.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>

namespace quarn {

namespace {

const QString kCaption = QStringLiteral("Wydruk");
const QString kBusyCaption = QStringLiteral("Trwa przygotowanie wydruku...");
const QString kBigLettersKey = QStringLiteral("cbPrintBigLetters.Checked");
const QString kPrinterKey = QStringLiteral("Drukarka.");

QLabel* label(QWidget* parent, const QString& text, const QRect& place)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

// A form object's text property; empty when it cannot be read.
template <class Getter>
QString formText(IUnknown* object, Getter getter)
{
    // A missing IQuarnDruk and a failing getter both end in an empty string, so callers cannot
    // tell them apart from a form whose text really is empty.
    ComPtr<IUnknown> holder(object);
    ComPtr<IQuarnDruk> form = holder.as<IQuarnDruk>();
    QString text;
    if (!form || FAILED((form.get()->*getter)(&text)))
        return {};
    return text;
}

} // namespace

TfrmPrintManager::TfrmPrintManager(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintManager"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(375, 275);

    btnKoniec = speedButton(this, QStringLiteral("ESC Koniec"), {4, 4, 86, 24});
    btnDrukuj = speedButton(this, QStringLiteral("F8 Drukuj"), {92, 4, 80, 24});
    btnPreview = speedButton(this, QStringLiteral("F9 Pokaż"), {174, 4, 80, 24});
    btnSettings = speedButton(this, QStringLiteral("F10 Ustawienia"), {256, 4, 112, 24});

    label(this, QStringLiteral("Opis wydruku:"), {8, 38, 120, 16});
    EditCaption = new QLineEdit(this);
    EditCaption->setReadOnly(true);
    EditCaption->setGeometry(8, 54, 359, 22);

    label(this, QStringLiteral("Użyty formularz:"), {8, 80, 120, 16});
    EditFormName = new QLineEdit(this);
    EditFormName->setReadOnly(true);
    EditFormName->setGeometry(8, 96, 335, 22);
    btnBrowse = speedButton(this, QStringLiteral("..."), {345, 96, 22, 22}, false);

    label(this, QStringLiteral("Wydrukuj strony:"), {8, 124, 120, 16});
    ScrollBox = new QScrollArea(this);
    ScrollBox->setGeometry(8, 140, 170, 104);
    ScrollBox->setWidgetResizable(false);
    // The panel is sized by hand because the scroll area does not resize it; buildPageBoxes grows
    // it to fit the boxes, and scroll bars appear once it is taller than the 104-pixel box.
    pagesPanel_ = new QWidget;
    pagesPanel_->resize(150, 10);
    ScrollBox->setWidget(pagesPanel_);

    btnSetupPages = speedButton(this, QStringLiteral("F5 Ustaw współrzędne"), {186, 140, 182, 24}, false);
    btnEditScript = speedButton(this, QStringLiteral("F6 Edycja formularza"), {186, 168, 182, 24}, false);
    btnPdf = speedButton(this, QStringLiteral("Drukuj do pliku PDF…"), {186, 196, 182, 24}, false);
    cbPrintBigLetters = new QCheckBox(QStringLiteral("Drukuj DUŻYMI literami"), this);
    cbPrintBigLetters->setGeometry(186, 224, 182, 20);
    // A return with attachments that hold data prints whole or alone.
    cbWholeReturn = new QCheckBox(QStringLiteral("Drukuj całe zeznanie (z załącznikami)"), this);
    cbWholeReturn->setGeometry(8, 250, 359, 20);
    // Stays disabled until prepareWholeReturn finds attachments holding data in the attached form.
    cbWholeReturn->setEnabled(false);

    // Named, so tests and style sheets can find them.
    for (auto [widget, name] : {std::pair<QWidget*, const char*>{btnKoniec, "btnKoniec"}, {btnDrukuj, "btnDrukuj"},
                                {btnPreview, "btnPreview"}, {btnSettings, "btnSettings"}, {btnPdf, "btnPdf"},
                                {EditCaption, "EditCaption"}, {EditFormName, "EditFormName"},
                                {ScrollBox, "ScrollBox"}, {btnSetupPages, "btnSetupPages"},
                                {btnEditScript, "btnEditScript"}, {cbPrintBigLetters, "cbPrintBigLetters"},
                                {cbWholeReturn, "cbWholeReturn"}})
        widget->setObjectName(QLatin1String(name));

    connect(btnKoniec, &QToolButton::clicked, this, &TfrmPrintManager::Confirm);
    connect(btnDrukuj, &QToolButton::clicked, this, &TfrmPrintManager::Print);
    connect(btnPreview, &QToolButton::clicked, this, &TfrmPrintManager::Preview);
    connect(btnSettings, &QToolButton::clicked, this, &TfrmPrintManager::SetupPrinter);
    connect(btnPdf, &QToolButton::clicked, this, &TfrmPrintManager::PrintToPdf);
    btnBrowse->setAccessibleName(QStringLiteral("Wybierz skrypt wydruku"));
    connect(btnBrowse, &QToolButton::clicked, this, &TfrmPrintManager::browseScript);
    connect(btnSetupPages, &QToolButton::clicked, this, &TfrmPrintManager::SetupPages);
    connect(btnEditScript, &QToolButton::clicked, this, &TfrmPrintManager::EditScript);
    // The job is prepared when the window opens; ticking the box while it is open
    // prepares it again, so the next print is in capitals as the box says.
    for (QCheckBox* box : {cbPrintBigLetters, cbWholeReturn})
        connect(box, &QCheckBox::toggled, this, [this] {
            // Before the window is shown, restoreSettings changes these boxes too; the visibility
            // test keeps that from preparing the job early.
            if (formObject_ && isVisible())
                prepareJob();
        });

    // Copies stays 1 between runs; only PrintToChosenPrinter changes it, and only for one print.
    printer_.Copies = 1;
    printer_.Title = QStringLiteral("Drukowanie");
    // F8 and the preview's print ask for the printer, the copies and the pages.
    printer_.ShowPrintDialog = true;
    printer_.DialogParent = this;
    printer_.ShowProgress = true;
    printer_.PictureDir = moduleDirOf(reinterpret_cast<const void*>(&pageFilterOf));

    // Centred here; Execute then calls restorePlacement, which may move the window to its stored
    // place.
    centreOnScreen(this);
}

TfrmPrintManager::~TfrmPrintManager() = default;

QString TfrmPrintManager::FormDescription() const
{
    return EditCaption->text();
}

void TfrmPrintManager::SetFormDescription(const QString& text)
{
    EditCaption->setText(text);
}

QString TfrmPrintManager::FormFileName() const
{
    return formFileName_;
}

void TfrmPrintManager::SetFormFileName(const QString& fileName)
{
    // The user sees which form is printed, not where the program keeps its scripts.
    formFileName_ = fileName;
    EditFormName->setText(QFileInfo(fileName).fileName());
}

void TfrmPrintManager::SetFormObject(IUnknown* object)
{
    formObject_ = ComPtr<IUnknown>(object);
}

bool TfrmPrintManager::WholeReturn() const
{
    // While the window is up the box decides; otherwise it is the value asked for by
    // SetWholeReturn, which Execute clears once the window closes.
    return isVisible() ? cbWholeReturn->isChecked() : wholeReturnAsked_;
}

void TfrmPrintManager::SetWholeReturn(bool whole)
{
    wholeReturnAsked_ = whole;
    // When shown, the box is ticked only if prepareWholeReturn enabled it, so a return without
    // filled attachments stays unticked whatever is asked.
    if (isVisible())
        cbWholeReturn->setChecked(whole && cbWholeReturn->isEnabled());
}

QString TfrmPrintManager::PageFilter() const
{
    std::vector<bool> checked;
    // Entry i stands for page i+1, in the order buildPageBoxes made the boxes; a null box counts
    // as unchecked.
    for (const QCheckBox* box : pageBoxes_)
        checked.push_back(box && box->isChecked());
    return pageFilterOf(checked);
}

void TfrmPrintManager::restoreSettings()
{
    // Any stored value other than "1", or none at all, leaves the box unticked.
    cbPrintBigLetters->setChecked(storage_.readString(kBigLettersKey, QStringLiteral("0")) == u"1");
}

void TfrmPrintManager::saveSettings()
{
    storage_.savePlacement(this);
    storage_.writeString(kBigLettersKey, cbPrintBigLetters->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TfrmPrintManager::prepareJob(QString* wholeError)
{
    // The stored name is passed through preferredScript and shown again, so the printer, the field
    // and FormFileName agree on one path.
    SetFormFileName(preferredScript(FormFileName()));
    printer_.ScriptFile = FormFileName();
    printer_.Description = FormDescription();
    printer_.Title = QStringLiteral("Drukowanie");
    // Everything a previous job set is cleared first, so a detached form leaves an empty job
    // rather than the last form's parameters.
    printer_.DataFile.clear();
    printer_.ParamsFile.clear();
    printer_.ClearParams();
    printer_.DocumentTitle.clear();
    printer_.DocumentSubject.clear();
    printer_.Parts.clear();
    if (!formObject_)
        return;
    try {
        const QString values = formText(formObject_.get(), &IQuarnDruk::get_Values);
        // The capitals flag is applied here, so changing the box means preparing the job again,
        // which the toggled handler does.
        for (const TFormParam& param : paramsFromValues(values, cbPrintBigLetters->isChecked()))
            printer_.AddParam(param.number, param.value);
        describeDocument();
    } catch (...) {
        // The parameters read so far stay.
    }
    // Reached only with a form attached; the parts were cleared above and are replaced only when
    // the box is ticked.
    if (cbWholeReturn->isChecked()) {
        TReturnParts whole = returnParts(formObject_.get(), cbPrintBigLetters->isChecked(), true);
        if (!whole.error.isEmpty()) {
            // Printing the return alone would look whole while it is not: said, and untick.
            if (wholeError)
                *wholeError = whole.error;
            else
                dialogs::message(dialogs::Kind::Error, whole.error, {}, this);
            // Blocked so that unticking does not fire the toggled handler, which would call
            // prepareJob again from inside itself.
            const QSignalBlocker quiet(cbWholeReturn);
            cbWholeReturn->setChecked(false);
        }
        printer_.Parts = std::move(whole.parts);
    }
}

void TfrmPrintManager::describeDocument()
{
    ComPtr<IUnknown> holder(formObject_.get());
    const ComPtr<IQuarnDruk> form = holder.as<IQuarnDruk>();
    const TFormDocument document = formDocument(form.get());
    printer_.DocumentTitle = document.title;
    printer_.DocumentSubject = document.subject;
}

void TfrmPrintManager::buildPageBoxes()
{
    // Boxes from the previous form are deleted first; a page count that cannot be read is treated
    // as zero pages.
    for (QCheckBox* box : pageBoxes_)
        delete box;
    pageBoxes_.clear();
    int pages = 0;
    if (formObject_) {
        if (ComPtr<IQuarnDruk> form = formObject_.as<IQuarnDruk>(); !form || FAILED(form->get_PageCount(&pages)))
            pages = 0;
    }
    // A negative count makes no boxes, and at most 99 are built.
    pages = std::clamp(pages, 0, 99);
    for (int i = 1; i <= pages; ++i) {
        // The ampersand makes the next character a mnemonic; for "strona &12" the key is Alt+1,
        // because only the character after & counts.
        auto* box = new QCheckBox(QStringLiteral("strona &") + QString::number(i), pagesPanel_);
        // Each row is 17 pixels: page 3 sits at y = 3 + 17·2 = 37, and three pages make the panel
        // 6 + 51 = 57 pixels high.
        box->setGeometry(4, 3 + 17 * (i - 1), 120, 17);
        box->setObjectName(QStringLiteral("page%1").arg(i));
        // Every page is printed unless the user unticks it.
        box->setChecked(true);
        box->show();
        pageBoxes_.push_back(box);
    }
    pagesPanel_->resize(150, 6 + 17 * pages);
}

bool TfrmPrintManager::Execute(int* result)
{
    // Without a form nothing is prepared and result keeps its value.
    if (!formObject_)
        return false;
    SetFormDescription(formText(formObject_.get(), &IQuarnDruk::get_FormName));
    SetFormFileName(formText(formObject_.get(), &IQuarnDruk::get_FormFileName));
    // Order matters here. The capitals box must be restored and the whole-return box set before
    // prepareJob reads them. The boxes are built from the prepared form before exec shows them.
    restoreSettings();
    storage_.restorePlacement(this);
    prepareWholeReturn();
    prepareJob();
    buildPageBoxes();
    // done releases formObject_, so after exec the form is detached and the caller must attach one
    // again.
    const int modal = exec();
    wholeReturnAsked_ = false;
    if (result)
        *result = modal == QDialog::Accepted ? 1 : 2;
    return true;
}

void TfrmPrintManager::prepareWholeReturn()
{
    // Counted once per run; with no filled attachments the box is disabled and unticked.
    const bool attachments = formObject_ && filledAttachmentCount(formObject_.get()) > 0;
    const QSignalBlocker quiet(cbWholeReturn);
    cbWholeReturn->setEnabled(attachments);
    cbWholeReturn->setChecked(attachments && wholeReturnAsked_);
}

bool TfrmPrintManager::runPrinter(bool preview)
{
    // The caption serves as a busy sign while printing and is set back whatever the outcome.
    setWindowTitle(kBusyCaption);
    // The printer last chosen for this form is offered first (F8 and the preview's
    // print); the one a printout went to is remembered for it.
    TSystemPrinterTarget& system = printer_.SystemPrinter();
    const QString remembered = storage_.readString(printerKey(), QString());
    system.setPrinterName(remembered);
    bool ok = false;
    try {
        // The page filter is read from the boxes at the moment of printing, so unticking pages
        // needs no new preparation.
        printer_.SetPageFilter(PageFilter());
        ok = preview ? printer_.Preview() : printer_.Print();
    } catch (...) {
        ok = false;
    }
    const QString used = system.deliveredTo();
    // The printer is stored only when the printout went to the printer selected now and that
    // printer differs from the remembered one. A run that delivered nothing leaves the setting
    // alone, and an unchanged choice is not written again.
    if (!used.isEmpty() && used == system.printerName() && used != remembered)
        storage_.writeString(printerKey(), used);
    setWindowTitle(kCaption);
    return ok;
}

QString TfrmPrintManager::printerKey() const
{
    // Example: with no short name, the description "PIT-37 zeznanie" gives the key
    // "Drukarka.PIT-37"; an empty description gives just "Drukarka.".
    QString form = formObject_ ? formText(formObject_.get(), &IQuarnDruk::get_ShortName) : QString();
    if (form.isEmpty())
        form = FormDescription().section(u' ', 0, 0);
    return kPrinterKey + form;
}

bool TfrmPrintManager::Print()
{
    return runPrinter(false);
}

bool TfrmPrintManager::Preview()
{
    return runPrinter(true);
}

bool TfrmPrintManager::PrintToPdf()
{
    // Without a form, the first word of the description is the only hint for the default name.
    QString start;
    if (formObject_) {
        start = defaultPdfFileName(formText(formObject_.get(), &IQuarnDruk::get_ShortName),
                                   formText(formObject_.get(), &IQuarnDruk::get_Description1),
                                   formText(formObject_.get(), &IQuarnDruk::get_Description2));
    } else {
        start = defaultPdfFileName(FormDescription().section(u' ', 0, 0), {}, {});
    }
    // The dialog opens in the home directory with the suggested name; cancelling gives an empty
    // name and nothing is printed.
    const QString file = dialogs::chooseSaveFile(QStringLiteral("Drukuj do pliku PDF"),
                                                 QDir::home().filePath(start),
                                                 QStringLiteral("Pliki PDF (*.pdf)"), this);
    if (file.isEmpty())
        return false;
    // PdfFile is set only for this run and cleared afterwards, so the next F8 goes to a printer
    // again.
    printer_.PdfFile = file;
    const bool ok = runPrinter(false);
    printer_.PdfFile.clear();
    return ok;
}

bool TfrmPrintManager::prepareWholeJob()
{
    if (!formObject_)
        return false;
    SetFormDescription(formText(formObject_.get(), &IQuarnDruk::get_FormName));
    SetFormFileName(formText(formObject_.get(), &IQuarnDruk::get_FormFileName));
    // The same filling as Execute, without restoring the window's place or showing it.
    restoreSettings();
    {
        // The whole return, every attachment that holds data after the return's pages.
        const QSignalBlocker quiet(cbWholeReturn);
        // Ticked whenever the return has filled attachments, regardless of SetWholeReturn, and
        // without touching the box's enabled state.
        cbWholeReturn->setChecked(filledAttachmentCount(formObject_.get()) > 0);
    }
    QString wholeError;
    // Passing the error pointer keeps prepareJob from opening a message box, since no window is
    // shown in these runs.
    prepareJob(&wholeError);
    buildPageBoxes();
    // Only a whole-return error makes this fail; an exception while reading parameters is
    // swallowed by prepareJob and still gives true.
    return wholeError.isEmpty();
}

bool TfrmPrintManager::PrintToPdfFile(const QString& file)
{
    // An empty file name fails before the form is touched.
    if (file.isEmpty() || !prepareWholeJob())
        return false;
    printer_.PdfFile = file;
    const bool ok = runPrinter(false);
    printer_.PdfFile.clear();
    return ok;
}

bool TfrmPrintManager::ChooseBatchPrinter(int forms)
{
    TSystemPrinterTarget& system = printer_.SystemPrinter();
    // The printer remembered for the attached form is offered first in the dialog.
    system.setPrinterName(storage_.readString(printerKey(), QString()));
    // The dialog starts from one copy whatever an earlier batch chose.
    system.setCopies(1);
    batchChosen_ = system.chooseQueue(forms);
    // The copies go with each job (TScriptPrinter::Copies), not with the printer.
    batchCopies_ = system.copies();
    // Example: choosing 3 copies leaves batchCopies_ at 3 and the printer's own count at 1, and
    // each PrintToChosenPrinter job then carries the 3.
    system.setCopies(1);
    return batchChosen_;
}

bool TfrmPrintManager::PrintToChosenPrinter()
{
    // Fails without a successful ChooseBatchPrinter first. The queue chosen there stays selected,
    // because runPrinter, which would select the remembered printer, is not used.
    if (!batchChosen_ || !prepareWholeJob())
        return false;
    setWindowTitle(kBusyCaption);
    // No dialog and the batch's copies apply to this print only; both are restored below, so the
    // window's own F8 asks again with one copy.
    printer_.ShowPrintDialog = false;
    printer_.Copies = batchCopies_;
    bool ok = false;
    try {
        // An empty filter, so the page boxes play no part in a batch print.
        printer_.SetPageFilter(QString());
        ok = printer_.Print();
    } catch (...) {
        ok = false;
    }
    printer_.Copies = 1;
    printer_.ShowPrintDialog = true;
    setWindowTitle(kCaption);
    // A print that reports success but delivered to no printer still counts as failure.
    return ok && !printer_.SystemPrinter().deliveredTo().isEmpty();
}

void TfrmPrintManager::FastPreview()
{
    // Prepares as Execute does but never shows the window. Description and file name are whatever
    // was set before, and with no form prepareJob leaves an empty job.
    restoreSettings();
    prepareWholeReturn();
    prepareJob();
    buildPageBoxes();
    runPrinter(true);
}

void TfrmPrintManager::Confirm()
{
    // Goes through done, which saves the settings and releases the form.
    done(QDialog::Accepted);
}

void TfrmPrintManager::SetupPrinter()
{
    TSystemPrinterTarget& system = printer_.SystemPrinter();
    // Setup starts at the remembered printer; the chosen name is stored only when setup is
    // accepted and names a printer.
    system.setPrinterName(storage_.readString(printerKey(), QString()));
    if (printer_.SetupPrinter() && !system.printerName().isEmpty())
        storage_.writeString(printerKey(), system.printerName());
}

void TfrmPrintManager::useSavedScript(const QString& savedFile)
{
    // An empty name means nothing was saved, either cancelled or failed, so the current script
    // stays.
    if (savedFile.isEmpty())
        return;
    SetFormFileName(savedFile);
    printer_.ScriptFile = savedFile;
}

void TfrmPrintManager::SetupPages()
{
    TfrmUstawXY window(this);
    // A script that cannot be opened leaves the calibration window empty, and its F2 then closes
    // without saving.
    window.SetFile(FormFileName());
    // Scripted (tests): Ok saves as F2 does, anything else leaves as Esc does.
    if (const auto reply = dialogs::ask({QStringLiteral("ustawxy"), window.windowTitle(), FormFileName(),
                                         dialogs::Kind::Information, {}})) {
        if (reply->answer == dialogs::Answer::Ok)
            window.Confirm();
    } else {
        window.exec();
    }
    // Read once the window has closed, whichever way; only a successful save gives a name.
    useSavedScript(window.SavedFile());
}

void TfrmPrintManager::EditScript()
{
    // A missing script, or a path that names a directory, opens nothing.
    if (!QFileInfo(FormFileName()).isFile())
        return;
    // printer_ is pointed at the shown script before editing, so even a cancelled edit leaves the
    // job using this file.
    printer_.ScriptFile = FormFileName();
    TfrmEditArkusz window(this);
    window.SetFileName(FormFileName());
    // Scripted (tests): the reply's lines are the edited text when it is Ok.
    if (const auto reply = dialogs::ask({QStringLiteral("editarkusz"), window.windowTitle(), FormFileName(),
                                         dialogs::Kind::Information, {}})) {
        // The script is loaded first, so an Ok reply with no lines saves it unchanged.
        window.Load();
        if (reply->answer == dialogs::Answer::Ok) {
            if (!reply->lines.isEmpty())
                window.Edytor->setPlainText(reply->lines.join(u'\n'));
            window.Confirm();
        }
    } else {
        window.exec();
    }
    useSavedScript(window.SavedFile());
}

void TfrmPrintManager::browseScript()
{
    const QString file = dialogs::chooseOpenFile(QStringLiteral("Użyty formularz"), FormFileName(),
                                                 QStringLiteral("Formularze wydruku (*.scr);;Wszystkie pliki (*)"),
                                                 this);
    // Cancelling leaves both the field and the job as they were.
    if (!file.isEmpty()) {
        SetFormFileName(file);
        printer_.ScriptFile = file;
    }
}

void TfrmPrintManager::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the read-only name field with nothing selected, so no text is highlighted when
    // the window opens.
    EditFormName->setFocus();
    EditFormName->deselect();
}

void TfrmPrintManager::done(int result)
{
    // Every way out passes through here and saves the settings and releases the form: accept,
    // reject or the close button.
    saveSettings();
    formObject_ = nullptr;
    QDialog::done(result);
}

void TfrmPrintManager::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Esc accepts rather than taking QDialog's reject, so Execute reports 1 for it.
    case Qt::Key_Escape:
    case Qt::Key_F2:
        Confirm();
        return;
    case Qt::Key_F8:
        Print();
        return;
    case Qt::Key_F9:
        Preview();
        return;
    case Qt::Key_F10:
        SetupPrinter();
        return;
    case Qt::Key_F5:
        SetupPages();
        return;
    case Qt::Key_F6:
        EditScript();
        return;
    // Swallowed so they never reach QDialog's default-button handling.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace quarn
