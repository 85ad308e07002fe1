#include "TfrmDruk.h"

#include "BoxControls.h"
#include "QuarnCalcEdit.h"
#include "QuarnEdit.h"
#include "SmallDialogs.h"
#include "WindowPlacement.h"
#include "TfrmSprawdzenie.h"
#include "platform/BoxNumbers.h"
#include "platform/Dialogs.h"
#include "platform/FormStorage.h"
#include "platform/Paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace quarn::forms {
namespace {

const QString kPlacementFile = QStringLiteral("quarndruki.ini");

QString describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        return what.isEmpty() ? QStringLiteral("Błąd obliczeń formularza.") : what;
    } catch (...) {
        return QStringLiteral("Błąd obliczeń formularza.");
    }
}

QToolButton* flatButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

bool isMultiLine(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

} // namespace

bool askAbandonForm(QWidget* parent)
{
    const QString caption = QStringLiteral("Czy na pewno porzucić formularz?");
    const QString text = QStringLiteral("Jeżeli to zrobisz, wprowadzone\r"
                                        "dane nie zostaną zapisane!\r"
                                        "\r"
                                        "Wciśnij NIE, aby powrócić do formularza.\r"
                                        "Wciśnij TAK, aby porzucić formularz.\r");
    if (const std::optional<dialogs::Reply> reply =
            dialogs::ask(dialogs::Request{QStringLiteral("message"), caption, text, dialogs::Kind::Question, {}}))
        return reply->answer != dialogs::Answer::No;
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed());
    box.setIcon(QMessageBox::Warning);
    QPushButton* yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    (void)yes;
    return box.clickedButton() != no;
}

TfrmDruk::TfrmDruk(Form& form, IQuarnDruk* self, QWidget* parent) : QDialog(parent), form_(form), self_(self)
{
    setObjectName(QString::fromUtf8(form.formClass().windowName));
    setWindowTitle(form.layout().caption.isEmpty() ? QStringLiteral("Druk") : form.layout().caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(29);
    panel1->setFrameShape(QFrame::StyledPanel);
    buildToolbar(panel1);
    layout->addWidget(panel1);
    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    buildBody(panel2);
    layout->addWidget(panel2, 1);

    // Fit the layout's size, or the content, on a 1024 x 768 screen; long pages scroll.
    const FormLayout& l = form.layout();
    const int fitting = widthFittingPages();
    QSize size = (l.width > 0 && l.height > 0) ? QSize(l.width, l.height + 29) : sizeHint().expandedTo(QSize(545, 430));
    // Wider when the rows would not fit, never beyond the screen.
    size.setWidth(std::max(size.width(), fitting));
    size = size.boundedTo(QSize(1000, 720));
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        size.setWidth(std::min(size.width(), s->availableGeometry().width()));
    resize(size);
    centreOnScreen(this);

    form_.setCalcButtonsVisible(false);
    applyCalcButtonsVisible(false);
    form_.setAutoSelect(false);
    applyAutoSelect(false);
    form_.releaseServices();
    form_.clearValues();
    form_.comments().setOnChanged([this] { refreshMarkers(); });
    setToolTipDuration(-1);
}

TfrmDruk::~TfrmDruk()
{
    form_.comments().setOnChanged({});
    qApp->removeEventFilter(this);
    // The controls go before the model's boxes lose them.
    for (QWidget* w : controls_) {
        if (auto* e = qobject_cast<QuarnEdit*>(w))
            e->bind(nullptr);
        else if (auto* c = qobject_cast<QuarnCalcEdit*>(w))
            c->bind(nullptr);
    }
}

void TfrmDruk::buildToolbar(QWidget* panel)
{
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(2, 1, 2, 1);
    h->setSpacing(2);
    auto* ok = flatButton(QStringLiteral("F2 Zapisz"), QStringLiteral("btnOK"), panel);
    auto* cancel = flatButton(QStringLiteral("ESC Porzuć"), QStringLiteral("btnCancel"), panel);
    auto* printButton = flatButton(QStringLiteral("F8 Drukuj"), QStringLiteral("btnPrint"), panel);
    connect(ok, &QToolButton::clicked, this, &TfrmDruk::confirmChecked);
    connect(cancel, &QToolButton::clicked, this, &TfrmDruk::cancel);
    connect(printButton, &QToolButton::clicked, this, &TfrmDruk::printChecked);
    h->addWidget(ok);
    h->addWidget(cancel);
    h->addWidget(printButton);

    for (const FormCommand& c : DeclarationWindow::of(form_.declaration()).commands()) {
        auto* b = flatButton(c.caption, c.name, panel);
        commandButtons_.insert(c.name, b);
        if (c.key)
            commandKeys_.insert(c.key, c.name);
        if (!c.menu.empty()) {
            auto* menu = new QMenu(this);
            menu->setObjectName(c.name + QStringLiteral("Menu"));
            addMenuEntries(menu, c.menu);
            commandMenus_.insert(c.name, menu);
            connect(b, &QToolButton::clicked, this, [this, name = c.name] { popupCommandMenu(name); });
        } else {
            connect(b, &QToolButton::clicked, this, [this, name = c.name] { runCommand(name); });
        }
        h->addWidget(b);
    }
    h->addStretch(1);

    auto* panel16 = new QWidget(panel);
    panel16->setObjectName(QStringLiteral("Panel16"));
    auto* h16 = new QHBoxLayout(panel16);
    h16->setContentsMargins(0, 0, 0, 0);
    auto* info = flatButton(QStringLiteral("F1 Objaśnienia"), QStringLiteral("btnInfo"), panel16);
    h16->addWidget(info);
    h->addWidget(panel16);

    helpMenu_ = new QMenu(this);
    helpMenu_->setObjectName(QStringLiteral("HelpPopupMenu"));
    formHelp_ = helpMenu_->addAction(QStringLiteral("Objaśnienia do formularza"), this, [this] {
        repaint();
        showHelp(form_.helpFileName());
    });
    formHelp_->setObjectName(QStringLiteral("miFormHelp"));
    firstBreak_ = helpMenu_->addSeparator();
    firstBreak_->setObjectName(QStringLiteral("miFirstBreak"));
    helpMenu_->addAction(QStringLiteral("Ustawa o podatku dochodowym od osób fizycznych"), this, [this] {
        repaint();
        showHelp(Form::path() + QStringLiteral("updf.html"));
    })->setObjectName(QStringLiteral("miUstawaPDF"));
    helpMenu_->addAction(QStringLiteral("Ustawa o zryczałtowanym podatku dochodowym"), this, [this] {
        repaint();
        showHelp(Form::path() + QStringLiteral("ur.html"));
    })->setObjectName(QStringLiteral("miUstawaRyczalt"));
    helpMenu_->addSeparator()->setObjectName(QStringLiteral("N2"));
    helpMenu_->addAction(QStringLiteral("Wydrukuj uwagi do pól formularza"), this, &TfrmDruk::showFieldComments)
        ->setObjectName(QStringLiteral("miShowFieldComments"));
    connect(info, &QToolButton::clicked, this, [this, info] { popupUnder(helpMenu_, info, PopupAlign::Right); });
}

QToolButton* TfrmDruk::toolButton(const QString& objectName) const
{
    return findChild<QToolButton*>(objectName);
}

void TfrmDruk::applyCalcButtonsVisible(bool visible)
{
    for (QWidget* w : controls_)
        if (auto* c = qobject_cast<QuarnCalcEdit*>(w))
            c->setButtonWidth(visible ? 20 : 1);
}

void TfrmDruk::applyAutoSelect(bool)
{
    // Whatever the setting, entering a box never selects its text.
    for (QWidget* w : controls_)
        if (auto* e = qobject_cast<QuarnEditBase*>(w))
            e->setAutoSelect(false);
}

QWidget* TfrmDruk::controlOf(int number) const
{
    for (QWidget* w : controls_)
        if (boxes_.value(w)->number() == number)
            return w;
    return nullptr;
}

Box* TfrmDruk::boxOf(const QWidget* control) const
{
    return boxes_.value(control);
}

// ----- execution ---------------------------------------------------------------

int TfrmDruk::execute()
{
    if (isVisible())
        throw std::logic_error("the form window is already open");
    closing_ = false;
    FormStorage(kPlacementFile, objectName()).restorePlacement(this);
    prepareShow();
    return exec();
}

void TfrmDruk::prepareShow()
{
    shownRecalcFailure_.clear();
    const bool numbers = boxNumbersShown();
    for (QWidget* w : controls_) {
        const int n = boxes_.value(w)->number();
        if (n > 0)
            w->setToolTip(QStringLiteral(" %1 ").arg(n));
        if (auto* edit = qobject_cast<QuarnEditBase*>(w))
            edit->setNumberShown(numbers && n > 0 && n < 1000);
    }
    refreshMarkers();
    const bool help = QFile::exists(form_.helpFileName());
    formHelp_->setVisible(help);
    firstBreak_->setVisible(help);
    recalc();
    showPage(1);
    DeclarationWindow::of(form_.declaration()).afterShow(*this);
}

void TfrmDruk::confirm()
{
    done(kFormConfirmed);
}

void TfrmDruk::confirmChecked()
{
    if (checksLetGoOn(false))
        confirm();
}

void TfrmDruk::printChecked()
{
    if (checksLetGoOn(true))
        print();
}

bool TfrmDruk::checksLetGoOn(bool printing)
{
    if (!formChecksShown())
        return true;
    const CheckAnswer answer = askAboutFindings(runChecks(form_.boxes(), form_.declaration().checks()), printing, this);
    if (!answer.goOn && answer.box > 0) {
        if (QWidget* control = controlOf(answer.box)) {
            for (std::size_t page = 0; page < pageControls_.size(); ++page) {
                const auto& onPage = pageControls_[page];
                if (std::find(onPage.begin(), onPage.end(), control) != onPage.end())
                    showPage(static_cast<int>(page) + 1);
            }
            control->setFocus();
        }
    }
    return answer.goOn;
}

void TfrmDruk::markNumberProblem(QWidget* control)
{
    auto* edit = qobject_cast<QuarnEditBase*>(control);
    const Box* box = boxOf(control);
    if (!edit || !box)
        return;
    const QString problem = numberProblem(form_.boxes(), form_.declaration().checks(), box->number());
    edit->setInvalid(!problem.isEmpty());
    edit->setToolTip(problem.isEmpty() ? QStringLiteral(" %1 ").arg(box->number())
                                       : QStringLiteral(" %1: %2 ").arg(box->number()).arg(problem));
}

void TfrmDruk::cancel()
{
    if (askAbandonForm(this))
        done(kFormAbandoned);
}

void TfrmDruk::reject()
{
    // The window's close box: abandoned, without the question.
    done(kFormAbandoned);
}

void TfrmDruk::done(int result)
{
    if (closing_ || !isVisible()) {
        QDialog::done(result);
        return;
    }
    closing_ = true;
    for (QWidget* w : controls_)
        if (auto* c = qobject_cast<QuarnCalcEdit*>(w))
            c->closeCalculator();
    // A form whose rules failed is not confirmed: the window says why and stays open
    // with its services. Any other close goes on without a word, so a form whose rules
    // keep failing can still be left.
    if (const std::optional<QString> failure = tryRecalc(); failure && result == kFormConfirmed) {
        reportError(*failure);
        closing_ = false;
        return;
    }
    form_.releaseServices();
    FormStorage(kPlacementFile, objectName()).savePlacement(this);
    QDialog::done(result);
    closing_ = false;
}

void TfrmDruk::recalc()
{
    if (const std::optional<QString> failure = tryRecalc())
        reportRecalcFailure(*failure);
}

std::optional<QString> TfrmDruk::tryRecalc()
{
    try {
        form_.recalc();
        shownRecalcFailure_.clear();
        return std::nullopt;
    } catch (...) {
        return describe(std::current_exception());
    }
}

void TfrmDruk::reportRecalcFailure(const QString& text)
{
    if (text == shownRecalcFailure_)
        return;
    shownRecalcFailure_ = text;
    reportError(text);
}

void TfrmDruk::reportError(const QString& text)
{
    dialogs::message(dialogs::Kind::Error, text, {}, this);
}

// ----- pages -------------------------------------------------------------------

int TfrmDruk::activePage() const
{
    return pages_ ? pages_->currentIndex() + 1 : 1;
}

void TfrmDruk::showPage(int page)
{
    const int count = static_cast<int>(pageControls_.size());
    if (pages_ && page >= 1 && page <= count)
        pages_->setCurrentIndex(page - 1);
    focusFirstBox(activePage() - 1);
}

void TfrmDruk::focusFirstBox(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pageControls_.size()))
        return;
    const auto& list = pageControls_[static_cast<std::size_t>(pageIndex)];
    const int first = form_.layout().pages[static_cast<std::size_t>(pageIndex)].firstBox;
    auto focusable = [](QWidget* w) { return w->isEnabled() && !w->isHidden() && w->focusPolicy() != Qt::NoFocus; };
    for (QWidget* w : list) {
        if (first > 0 && boxes_.value(w)->number() == first && focusable(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    for (QWidget* w : list) {
        if (focusable(w) && (!w->parentWidget() || !w->parentWidget()->isHidden())) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TfrmDruk::addMenuEntries(QMenu* menu, const std::vector<FormCommand>& entries)
{
    for (const FormCommand& entry : entries) {
        QAction* a = nullptr;
        if (!entry.menu.empty()) {
            QMenu* sub = menu->addMenu(entry.caption);
            sub->setObjectName(entry.name + QStringLiteral("Menu"));
            addMenuEntries(sub, entry.menu);
            a = sub->menuAction();
        } else {
            a = menu->addAction(entry.caption, this, [this, name = entry.name] { runCommand(name); });
        }
        a->setObjectName(entry.name);
        commandActions_.insert(entry.name, a);
    }
}

void TfrmDruk::setButtonVisible(const QString& name, bool visible)
{
    if (QPushButton* b = buttons_.value(name))
        b->setVisible(visible);
    if (QToolButton* b = commandButtons_.value(name))
        b->setVisible(visible);
    if (QAction* a = commandActions_.value(name))
        a->setVisible(visible);
}

void TfrmDruk::popupCommandMenu(const QString& commandName)
{
    QMenu* menu = commandMenus_.value(commandName);
    QToolButton* button = commandButtons_.value(commandName);
    if (menu && button)
        popupUnder(menu, button, PopupAlign::Left);
}

void TfrmDruk::runCommand(const QString& name)
{
    try {
        DeclarationWindow::of(form_.declaration()).command(*this, name);
    } catch (...) {
        reportError(describe(std::current_exception()));
    }
}

// ----- help, printing, comments ----------------------------------------------------

bool TfrmDruk::showHelp(const QString& fileName)
{
    return form_.showHelp(fileName);
}

void TfrmDruk::print()
{
    if (!form_.printManager()) {
        dialogs::message(dialogs::Kind::Information, QStringLiteral("Brak zarządcy wydruków!"), {}, this);
        return;
    }
    form_.runPrintManager(self_);
}

QStringList TfrmDruk::fieldCommentLines() const
{
    QStringList lines{QStringLiteral("Uwagi do formularza podatkowego"), form_.formName(),
                      form_.description(0) + QLatin1Char(' ') + form_.description(1) + QLatin1Char(' ') +
                          form_.description(2),
                      QString(60, QLatin1Char('-')), QString()};
    for (QWidget* w : controls_) {
        const int n = boxes_.value(w)->number();
        const QString comment = n != 0 ? form_.comments().comment(n) : QString();
        if (comment.isEmpty())
            continue;
        lines << QStringLiteral("Poz.") + QString::number(n);
        lines << CommentList::toLineBreaks(comment).split(QStringLiteral("\r\n"));
        lines << QString();
    }
    return lines;
}

void TfrmDruk::showFieldComments()
{
    if (!form_.printManager())
        return;
    const QString fileName = writableDir(programDir()) + QStringLiteral("comments.txt");
    QSaveFile file(fileName);
    const QByteArray bytes = (fieldCommentLines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        reportError(QStringLiteral("Błąd zapisu pliku ") + fileName);
        return;
    }
    showTextFile(fileName, QStringLiteral("Uwagi do formularza podatkowego"), false);
}

void TfrmDruk::setMarker(QWidget* control, bool on)
{
    if (auto* e = qobject_cast<QuarnEditBase*>(control))
        e->setCommented(on);
}

void TfrmDruk::refreshMarkers()
{
    for (QWidget* w : controls_) {
        const int n = boxes_.value(w)->number();
        setMarker(w, n > 0 && form_.comments().hasComment(n));
    }
}

void TfrmDruk::runAdderOn(QuarnCalcEdit* edit)
{
    Box* box = edit ? boxes_.value(edit) : nullptr;
    if (!box || box->number() <= 0)
        return;
    const int n = box->number();
    double amount = box->value();
    QString list = CommentList::toLineBreaks(form_.comments().comment(n));
    if (!runAdder(amount, list))
        return;
    box->setInput(amount);
    form_.comments().setComment(n, CommentList::fromLineBreaks(list));
    setMarker(edit, !list.isEmpty());
    // The accepted sum counts at once, as a typed amount does when the box is left.
    recalc();
}

void TfrmDruk::runCommentEditorOn(QWidget* control)
{
    Box* box = control ? boxes_.value(control) : nullptr;
    if (!box || box->number() <= 0)
        return;
    const int n = box->number();
    form_.comments().setComment(n, runCommentEditor(form_.comments().comment(n)));
    setMarker(control, form_.comments().hasComment(n));
}

// ----- keyboard ------------------------------------------------------------------

void TfrmDruk::showEvent(QShowEvent* e)
{
    // The window sees every key before its controls.
    qApp->installEventFilter(this);
    QDialog::showEvent(e);
}

void TfrmDruk::hideEvent(QHideEvent* e)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(e);
}

QuarnCalcEdit* TfrmDruk::focusedCalcEdit() const
{
    return qobject_cast<QuarnCalcEdit*>(QApplication::focusWidget());
}

bool TfrmDruk::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    const bool mine = target && (target == this || isAncestorOf(target));
    if (!mine || !isVisible())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        if (handleKey(static_cast<QKeyEvent*>(event), target))
            return true;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (QWidget* w = target; w && w != this; w = w->parentWidget()) {
            if (boxes_.contains(w)) {
                runCommentEditorOn(w);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmDruk::handleKey(QKeyEvent* key, QWidget*)
{
    const int k = key->key();
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    QWidget* focused = QApplication::focusWidget();
    QuarnCalcEdit* calc = focusedCalcEdit();
    const bool calcOpen = calc && calc->calculatorOpen();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;

    // 1. Keys that leave, toggle or confirm a box recalculate first. When the rules
    //    fail the key still does its work, so a form holding values they cannot compute
    //    can be walked through, corrected or abandoned; their message is shown once, not
    //    on every key. F2 goes on to the confirmation, which refuses such a form and
    //    says why; F8 prints nothing and says why.
    switch (k) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F2:
    case Qt::Key_F8:
        if (const std::optional<QString> failure = tryRecalc()) {
            if (k == Qt::Key_F8) {
                reportError(*failure);
                return true;
            }
            if (k != Qt::Key_F2)
                reportRecalcFailure(*failure);
        }
        break;
    default: break;
    }

    // Multi-page forms: Enter on the tabs, Page Up and Page Down turn pages (unless the
    // form keeps them).
    if (pages_ && mods == Qt::NoModifier) {
        const bool onTabs = focused && (focused == pages_->tabBar() || focused == pages_);
        if (enter && onTabs) {
            if (activePage() < pages_->count())
                showPage(activePage() + 1);
            return true;
        }
        if ((k == Qt::Key_PageUp || k == Qt::Key_PageDown)
            && DeclarationWindow::of(form_.declaration()).pageKeysTurnPages()) {
            showPage(activePage() + (k == Qt::Key_PageUp ? -1 : 1));
            return true;
        }
    }

    // 2. The keys of the form window.
    if (enter) {
        if (calcOpen) {
            calc->calculatorKey(QLatin1Char('='));
            return true;
        }
        if (mods & Qt::ControlModifier)
            return true;
        if (isMultiLine(focused))
            return false;
        focusNextPrevChild(true);
        return true;
    }
    switch (k) {
    case Qt::Key_Escape:
        if (calcOpen)
            calc->closeCalculator();
        else
            cancel();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool own = qobject_cast<QComboBox*>(focused) || qobject_cast<QAbstractItemView*>(focused) ||
                         isMultiLine(focused) || (focused && qobject_cast<QComboBox*>(focused->parentWidget()));
        if (own || mods != Qt::NoModifier)
            return false;
        focusNextPrevChild(k == Qt::Key_Down);
        return true;
    }
    case Qt::Key_F1:
        if (QToolButton* info = toolButton(QStringLiteral("btnInfo")))
            popupUnder(helpMenu_, info, PopupAlign::Right);
        return true;
    case Qt::Key_F2: confirmChecked(); return true;
    case Qt::Key_F8: printChecked(); return true;
    default: break;
    }
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && k >= Qt::Key_1 && k <= Qt::Key_9) {
        showPage(k - Qt::Key_0);
        return true;
    }
    if (k == Qt::Key_S && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && calc && !calcOpen) {
        const Box* box = boxes_.value(calc);
        if (box && box->number() > 0) {
            runAdderOn(calc);
            return true;
        }
    }
    if (k == Qt::Key_U && mods == Qt::ControlModifier) {
        for (QWidget* w = focused; w && w != this; w = w->parentWidget()) {
            if (boxes_.contains(w)) {
                runCommentEditorOn(w);
                break;
            }
        }
        return true;
    }
    if (mods == Qt::NoModifier && commandKeys_.contains(k)) {
        const QString name = commandKeys_.value(k);
        if (commandMenus_.contains(name))
            popupCommandMenu(name);
        else
            runCommand(name);
        return true;
    }
    try {
        return DeclarationWindow::of(form_.declaration()).key(*this, k, static_cast<int>(mods));
    } catch (...) {
        reportError(describe(std::current_exception()));
        return true;
    }
}

std::unique_ptr<FormWindow> makeTfrmDruk(Form& form, IQuarnDruk* self)
{
    return std::make_unique<TfrmDruk>(form, self);
}

} // namespace quarn::forms
