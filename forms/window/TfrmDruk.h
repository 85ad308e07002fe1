#pragma once
// TfrmDruk, the window of every declaration: built from the declaration's layout over
// the form's model, with the toolbar (save, abandon, print, help), the keyboard of the
// forms, recalculation on the keys that leave or confirm a box, the per-box comments
// and the adder, help pages, printing through the print manager, the listing of field
// comments, and modal execution with its results (1 confirmed, 2 abandoned).
//
// One class in five files: TfrmDruk.cpp (the window, toolbar, pages and commands),
// TfrmDrukBody.cpp (the pages built from the layout), TfrmDrukExecution.cpp (execution,
// the checks before F2 and F8, recalculation, printing), TfrmDrukComments.cpp (the box
// comments and the adder) and TfrmDrukKeys.cpp (the keyboard).

#include "forms/model/Form.h"
#include "DeclarationWindow.h"
#include "FormSite.h"
#include "forms/core/FormWindow.h"

#include <memory>
#include <QDialog>
#include <QHash>
#include <QPointer>

#include <exception>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace quarn::forms {

class QuarnCalcEdit;

class TfrmDruk : public QDialog, public FormWindow, public FormSite {
    Q_OBJECT

public:
    // self: the form object this window serves (not owned).
    TfrmDruk(Form& form, IQuarnDruk* self, QWidget* parent = nullptr);
    ~TfrmDruk() override;

    // FormWindow
    int execute() override;
    void confirm() override;
    void cancel() override;
    void print() override;
    void print(bool wholeReturn);
    void applyCalcButtonsVisible(bool visible) override;
    void applyAutoSelect(bool on) override;

    // FormSite
    Form& form() override { return form_; }
    IQuarnDruk* formObject() override { return self_; }
    void recalc() override;
    void showPage(int page) override;
    int activePage() const override;
    void setButtonVisible(const QString& name, bool visible) override;
    void popupCommandMenu(const QString& commandName) override;

    // Shows the file in the help viewer, or closes the viewer when it is open.
    bool showHelp(const QString& fileName);
    // "Wydrukuj uwagi do pól formularza": the comments of the boxes written to
    // "comments.txt" in the program's folder and shown; only with a print manager.
    void showFieldComments();
    // The lines of that listing.
    QStringList fieldCommentLines() const;
    void runAdderOn(QuarnCalcEdit* edit);
    // F2 and F8 as the user gives them: the form's checks first, when they are on; the
    // window "Sprawdzenie formularza" lets the user go on or return to a box.
    void confirmChecked();
    void printChecked();
    // "Drukuj całe zeznanie" (Shift+F8, the menu of "F8 Drukuj" of a declaration with
    // attachments): as F8, the print manager opening to print the return with every
    // attachment that holds data.
    void printWholeChecked();
    void runCommentEditorOn(QWidget* control);
    // The box naming the tax office (Ins, or its right-click menu): the program's tax
    // office directory opens on the box's text, and the office chosen there goes into
    // the box. Said when the form runs without the program's directory.
    void chooseTaxOfficeFor(QWidget* control);

    // The controls of the boxes in creation order, and lookups.
    const std::vector<QWidget*>& boxControls() const { return controls_; }
    QWidget* controlOf(int number) const;
    Box* boxOf(const QWidget* control) const;
    QTabWidget* pageControl() const { return pages_; }
    QMenu* helpMenu() const { return helpMenu_; }
    QToolButton* toolButton(const QString& objectName) const;
    // The line at the bottom naming the keys of the box in hand ("S Sumator ...").
    QLabel* statusLine() const { return statusLine_; }

    void done(int result) override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void buildToolbar(QWidget* panel);
    void updateStatusLine();
    void buildBody(QWidget* panel);
    QWidget* buildPage(const PageDef& page, int pageIndex);
    int widthFittingPages(); // the window width at which no page needs to scroll sideways
    QWidget* buildSection(const SectionDef& section, int pageIndex);
    QWidget* makeControl(Box& box, QWidget* parent, QLabel* caption);
    void runCommand(const QString& name);
    // Menu entries with their submenus; each entry's action named as its command.
    void addMenuEntries(QMenu* menu, const std::vector<FormCommand>& entries);
    void prepareShow();
    void refreshMarkers();
    void setMarker(QWidget* control, bool on);
    bool handleKey(QKeyEvent* key, QWidget* target);
    // Runs the rules; the text of their failure, none when they succeeded.
    std::optional<QString> tryRecalc();
    // The form's values and comments, to tell whether anything changed.
    QString formText() const;
    // A box or comment changed: the change sink is told once the user stops for a
    // moment (changeDelayMs), when the form then differs from what it was last told.
    void noteChange();
    void tellChange();
    // Shows a failure of the rules unless it is the one shown last: a form whose
    // stored values the rules cannot compute would otherwise repeat it on every key.
    void reportRecalcFailure(const QString& text);
    void focusFirstBox(int pageIndex);
    // True when the checks find nothing, are off, or the user goes on anyway.
    bool checksLetGoOn(bool printing);
    // A number box just left: its frame turns red and its hint says why when the
    // number is wrong.
    void markNumberProblem(QWidget* control);
    QuarnCalcEdit* focusedCalcEdit() const;
    void reportError(const QString& text);
    // The text of a failure of the rules or of a declaration's hook.
    static QString describe(const std::exception_ptr& error);
    bool askAbandon();

    Form& form_;
    IQuarnDruk* self_;
    QTabWidget* pages_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* formHelp_ = nullptr;
    QAction* firstBreak_ = nullptr;
    std::vector<QWidget*> controls_;
    QHash<const QWidget*, Box*> boxes_;
    std::vector<std::vector<QWidget*>> pageControls_;
    std::vector<QWidget*> pageWidgets_;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, QToolButton*> commandButtons_;
    QHash<QString, QMenu*> commandMenus_;
    QHash<QString, QAction*> commandActions_;
    QHash<int, QString> commandKeys_;
    bool closing_ = false;
    QString shownRecalcFailure_; // empty once the rules succeed again
    QString shownText_;          // the form's values and comments as the window showed them first
    QString toldText_;           // ... as the change sink was last told of them
    QTimer* changeTimer_ = nullptr;
};

// How long the window waits after the user's last change before it tells the change
// sink: 3 s, or the milliseconds of ZEFO_RECOVERY_MS (for tests).
int changeDelayMs();

// The question asked before a form is abandoned; true when the answer is not No.
bool askAbandonForm(QWidget* parent);

// The form window of the form object `self` over its model (a FormWindows maker).
std::unique_ptr<FormWindow> makeTfrmDruk(Form& form, IQuarnDruk* self);

} // namespace quarn::forms
