#pragma once
// The print manager's window ("Wydruk"): the description and script of the attached
// form, a check box for every page of it, and the buttons that print, preview, set up
// the printer or print to a PDF file. It owns the script printer and holds the
// attached form object for one print run.

#include "platform/FormStorage.h"
#include "platform/com/ComPtr.h"
#include "print/printer/ScriptPrinter.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace quarn {

class TfrmPrintManager : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrintManager(QWidget* parent = nullptr);
    ~TfrmPrintManager() override;

    QString FormDescription() const;
    void SetFormDescription(const QString& text);
    QString FormFileName() const;
    void SetFormFileName(const QString& fileName);
    IUnknown* FormObject() const { return formObject_.get(); }
    // Attaches a form object (one that answers IQuarnDruk), releasing the previous one;
    // null detaches.
    void SetFormObject(IUnknown* object);
    // "Drukuj całe zeznanie": print, preview and PDF take the attached return with
    // every attachment that holds data. Set before Execute it opens the window so
    // ticked; Execute forgets it when it returns.
    bool WholeReturn() const;
    void SetWholeReturn(bool whole);

    // Runs the window for the attached form; false (result untouched) without one.
    bool Execute(int* result);
    bool Print();
    bool Preview();
    // Prints to a PDF file chosen in a file dialog (default name from the form).
    bool PrintToPdf();
    // Prints the attached form to that PDF file, all pages, without showing the window
    // or asking; false without a form or when the printout fails.
    // The whole return (with every attachment that holds data) is printed.
    bool PrintToPdfFile(const QString& file);
    // Many forms to one printer: the print dialog once (queue, copies, settings), then
    // each attached form printed whole to that printer without asking. False when the
    // dialog is cancelled, without a choice made, or when the printout fails.
    bool ChooseBatchPrinter(int forms);
    bool PrintToChosenPrinter();
    void FastPreview();
    void Confirm();
    void SetupPrinter();
    // F5: the calibration window for the script; F6: the sheet editor, when the
    // script exists. A script saved as the user's own copy is used from then on.
    void SetupPages();
    void EditScript();

    // The page filter of the checked page boxes.
    QString PageFilter() const;
    TScriptPrinter& ScriptPrinter() { return printer_; }
    const std::vector<QCheckBox*>& PageBoxes() const { return pageBoxes_; }

    QToolButton* btnKoniec = nullptr;
    QToolButton* btnDrukuj = nullptr;
    QToolButton* btnPreview = nullptr;
    QToolButton* btnSettings = nullptr;
    QToolButton* btnPdf = nullptr;
    QLineEdit* EditCaption = nullptr;
    QLineEdit* EditFormName = nullptr; // the script's file name; formFileName_ its path
    QString formFileName_;
    QToolButton* btnBrowse = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QToolButton* btnSetupPages = nullptr;
    QToolButton* btnEditScript = nullptr;
    QCheckBox* cbPrintBigLetters = nullptr;
    QCheckBox* cbWholeReturn = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // The settings key of the printer last chosen for the attached form.
    QString printerKey() const;
    void restoreSettings();
    void saveSettings();
    // wholeError: where the reason goes when the whole return cannot be read (else
    // it is said in a message box).
    void prepareJob(QString* wholeError = nullptr);
    // The job for the attached form's whole return, every page; false when the return
    // cannot be printed whole.
    bool prepareWholeJob();
    // The whole-return box: enabled for a return with attachments holding data,
    // ticked when the whole return was asked for.
    void prepareWholeReturn();
    // The title and subject of a PDF file of the attached form.
    void describeDocument();
    void buildPageBoxes();
    bool runPrinter(bool preview);
    void browseScript();
    void useSavedScript(const QString& savedFile);

    ComPtr<IUnknown> formObject_;
    bool wholeReturnAsked_ = false;
    bool batchChosen_ = false;
    int batchCopies_ = 1;
    std::vector<QCheckBox*> pageBoxes_;
    QWidget* pagesPanel_ = nullptr;
    TScriptPrinter printer_;
    FormStorage storage_{QStringLiteral("quarndruki.ini"), QStringLiteral("printmanager")};
};

} // namespace quarn
