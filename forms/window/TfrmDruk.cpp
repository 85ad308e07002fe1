// TfrmDruk: the window built, its toolbar and help menu, the boxes' controls, the pages
// and the declaration's commands (see TfrmDruk.h for where the rest of the class is).

#include "TfrmDruk.h"

#include "QuarnCalcEdit.h"
#include "QuarnEdit.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quarn::forms {
namespace {

// Toolbar buttons never take the focus, so clicking one leaves the focus in the box being edited;
// auto-raise keeps them flat until hovered.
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

} // namespace

TfrmDruk::TfrmDruk(Form& form, IQuarnDruk* self, QWidget* parent) : QDialog(parent), form_(form), self_(self)
{
    // The object name comes from the form class's window name, read as UTF-8.
    setObjectName(QString::fromUtf8(form.formClass().windowName));
    setWindowTitle(form.layout().caption.isEmpty() ? QStringLiteral("Druk") : form.layout().caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    // 29 is the toolbar height; the same 29 is added to the layout's height below, so the pages
    // keep the full height the layout asks for.
    panel1->setFixedHeight(29);
    panel1->setFrameShape(QFrame::StyledPanel);
    buildToolbar(panel1);
    layout->addWidget(panel1);
    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    buildBody(panel2);
    layout->addWidget(panel2, 1);
    // The status line names the keys the box in hand offers beyond typing.
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    statusLine_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    statusLine_->setContentsMargins(4, 1, 4, 1);
    statusLine_->setMinimumHeight(statusLine_->sizeHint().height());
    statusLine_->setAccessibleName(QStringLiteral("Pasek stanu"));
    layout->addWidget(statusLine_);
    // Every focus change in the application reaches updateStatusLine; the destructor disconnects
    // it again.
    connect(qApp, &QApplication::focusChanged, this, &TfrmDruk::updateStatusLine);

    // Fit the layout's size, or the content, on a 1024 x 768 screen; long pages scroll.
    const FormLayout& l = form.layout();
    const int fitting = widthFittingPages();
    // Example: a layout of 600 x 400 with a 20-pixel status line gives 600 x 449 before the width
    // fit and bounding. Without a layout size the size hint is used, grown to at least 545 x 430.
    QSize size = (l.width > 0 && l.height > 0) ? QSize(l.width, l.height + 29 + statusLine_->minimumHeight())
                                               : sizeHint().expandedTo(QSize(545, 430));
    // Wider when the rows would not fit, never beyond the screen.
    size.setWidth(std::max(size.width(), fitting));
    // The cap of 1000 x 720 keeps the window, title bar included, within a 1024 x 768 screen.
    size = size.boundedTo(QSize(1000, 720));
    // Never beyond the screen's free area, the title bar included (a small screen or a
    // large scale): the pages scroll.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        constexpr int kTitleBar = 32;
        size.setWidth(std::min(size.width(), s->availableGeometry().width()));
        // 32 leaves room for the title bar above the client area, so the whole window stays within
        // the available height.
        size.setHeight(std::min(size.height(), s->availableGeometry().height() - kTitleBar));
    }
    resize(size);
    centreOnScreen(this);

    // The calculator buttons are hidden and auto-select is turned off in the form and in its
    // controls, whatever the form held before.
    form_.setCalcButtonsVisible(false);
    applyCalcButtonsVisible(false);
    form_.setAutoSelect(false);
    applyAutoSelect(false);
    form_.releaseServices();
    // The values are cleared before the change callbacks are installed below, so this clearing is
    // never reported as a user change.
    form_.clearValues();
    changeTimer_ = new QTimer(this);
    changeTimer_->setSingleShot(true);
    // A single-shot timer gives one tellChange per pause of changeDelayMs after the last change.
    changeTimer_->setInterval(changeDelayMs());
    connect(changeTimer_, &QTimer::timeout, this, &TfrmDruk::tellChange);
    form_.boxes().setOnChanged([this] { noteChange(); });
    // A comment change redraws the comment markers before it counts as a change of the form.
    form_.comments().setOnChanged([this] {
        refreshMarkers();
        noteChange();
    });
    setToolTipDuration(-1);
}

TfrmDruk::~TfrmDruk()
{
    // Both callbacks capture this, so they are cleared first; a later change in the model would
    // otherwise reach a destroyed window.
    form_.comments().setOnChanged({});
    form_.boxes().setOnChanged({});
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The controls go before the model's boxes lose them.
    for (QWidget* w : controls_) {
        // Each control is unbound from its box while both still exist; controls of any other kind
        // are left as they are.
        if (auto* e = qobject_cast<QuarnEdit*>(w))
            e->bind(nullptr);
        else if (auto* c = qobject_cast<QuarnCalcEdit*>(w))
            c->bind(nullptr);
    }
}

void TfrmDruk::updateStatusLine()
{
    QString keys;
    const QuarnCalcEdit* calc = focusedCalcEdit();
    // isAncestorOf keeps a calculator box focused in another window from setting this window's
    // status line.
    if (calc && isAncestorOf(calc)) {
        // S runs the adder on a box of the form (the key handler's own test).
        const Box* box = boxes_.value(calc);
        // A box with a number above 0 offers S for the adder as well as Ins; a calculator box
        // without a number offers only Ins; any other focus empties the line.
        keys = box && box->number() > 0 ? QStringLiteral("S Sumator (lista kwot)     INS Kalkulator")
                                        : QStringLiteral("INS Kalkulator");
    }
    statusLine_->setText(keys);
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
    // Only a declaration that keeps attachments gets the drop-down menu; otherwise the button
    // prints just the form.
    if (!form_.declaration().keptAttachments().empty()) {
        // A return with attachments: the button's menu prints it alone or whole.
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PrintPopupMenu"));
        menu->addAction(QStringLiteral("Drukuj formularz"), this, &TfrmDruk::printChecked)
            ->setObjectName(QStringLiteral("miPrintForm"));
        QAction* whole = menu->addAction(QStringLiteral("Drukuj całe zeznanie"), this, &TfrmDruk::printWholeChecked);
        whole->setObjectName(QStringLiteral("miPrintWhole"));
        whole->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
        // With WidgetShortcut the shortcut fires only while the menu itself has the focus, so in
        // the window Shift+F8 goes through the window's own key handling and the menu merely shows
        // it.
        whole->setShortcutContext(Qt::WidgetShortcut); // the window's keys run it, not the menu's shortcut
        printButton->setMenu(menu);
        printButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    h->addWidget(ok);
    h->addWidget(cancel);
    h->addWidget(printButton);

    // Each command of the declaration becomes a button named as the command. Its key, when set, is
    // mapped to that name in commandKeys_; a command with entries pops up its menu instead of
    // running.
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
            // The name is captured by value, so the slot does not depend on the command list
            // outliving this loop.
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
    // repaint() redraws the window at once, before the help is shown.
    formHelp_ = helpMenu_->addAction(QStringLiteral("Objaśnienia do formularza"), this, [this] {
        repaint();
        showHelp(form_.helpFileName());
    });
    formHelp_->setObjectName(QStringLiteral("miFormHelp"));
    // The declaration's own help entries come between the form help and the first separator, which
    // firstBreak_ keeps.
    addMenuEntries(helpMenu_, DeclarationWindow::of(form_.declaration()).helpMenuEntries());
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
    // The help menu pops up under "F1 Objaśnienia", aligned to its right edge.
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

// The argument is ignored: every control gets auto-select off.
void TfrmDruk::applyAutoSelect(bool)
{
    // Whatever the setting, entering a box never selects its text.
    for (QWidget* w : controls_)
        if (auto* e = qobject_cast<QuarnEditBase*>(w))
            e->setAutoSelect(false);
}

QWidget* TfrmDruk::controlOf(int number) const
{
    // Linear search in creation order; it relies on each control having a box in boxes_ and
    // returns the first with that number, or nullptr when none has it.
    for (QWidget* w : controls_)
        if (boxes_.value(w)->number() == number)
            return w;
    return nullptr;
}

Box* TfrmDruk::boxOf(const QWidget* control) const
{
    return boxes_.value(control);
}

bool TfrmDruk::showHelp(const QString& fileName)
{
    return form_.showHelp(fileName);
}

// ----- pages -------------------------------------------------------------------

int TfrmDruk::activePage() const
{
    // Pages count from 1; without a tab widget the window counts as a single page.
    return pages_ ? pages_->currentIndex() + 1 : 1;
}

void TfrmDruk::showPage(int page)
{
    const int count = static_cast<int>(pageControls_.size());
    // A page out of range leaves the current page, but focus still moves to the first box of the
    // page now shown; showPage(0) on three pages does just that.
    if (pages_ && page >= 1 && page <= count)
        pages_->setCurrentIndex(page - 1);
    focusFirstBox(activePage() - 1);
}

void TfrmDruk::focusFirstBox(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pageControls_.size()))
        return;
    const auto& list = pageControls_[static_cast<std::size_t>(pageIndex)];
    // firstBox 0 means no preferred box; otherwise the box with that number gets the focus when it
    // is enabled, shown and focusable.
    const int first = form_.layout().pages[static_cast<std::size_t>(pageIndex)].firstBox;
    auto focusable = [](QWidget* w) { return w->isEnabled() && !w->isHidden() && w->focusPolicy() != Qt::NoFocus; };
    for (QWidget* w : list) {
        if (first > 0 && boxes_.value(w)->number() == first && focusable(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Fallback: the first control in creation order that can take the focus and whose parent, if
    // any, is not hidden.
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
        // Entries with entries of their own become submenus, built recursively; the submenu's
        // action takes the entry's name.
        if (!entry.menu.empty()) {
            QMenu* sub = menu->addMenu(entry.caption);
            sub->setObjectName(entry.name + QStringLiteral("Menu"));
            addMenuEntries(sub, entry.menu);
            a = sub->menuAction();
        } else {
            a = menu->addAction(entry.caption, this, [this, name = entry.name] { runCommand(name); });
            // The key is the window's; the menu shows it beside the entry.
            if (entry.key && !entry.caption.startsWith(QKeySequence(entry.key).toString() + QLatin1Char(' '))) {
                a->setShortcut(QKeySequence(entry.key));
                a->setShortcutContext(Qt::WidgetShortcut);
                a->setShortcutVisibleInContextMenu(true);
            }
        }
        a->setObjectName(entry.name);
        // Every entry, submenu or not, is recorded by name, so setButtonVisible can hide it.
        commandActions_.insert(entry.name, a);
    }
}

void TfrmDruk::setButtonVisible(const QString& name, bool visible)
{
    // One name may match a push button, a toolbar button and a menu action at once, and each one
    // found is changed; a name matching none does nothing.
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
    // Nothing pops up unless the command has both a menu and a button.
    if (menu && button)
        popupUnder(menu, button, PopupAlign::Left);
}

void TfrmDruk::runCommand(const QString& name)
{
    try {
        // Any exception from the declaration's command is caught and reported, so a failing
        // command does not end the window's event handling.
        DeclarationWindow::of(form_.declaration()).command(*this, name);
    } catch (...) {
        reportError(describe(std::current_exception()));
    }
}

std::unique_ptr<FormWindow> makeTfrmDruk(Form& form, IQuarnDruk* self)
{
    // The window is made without a parent; the caller owns it through the unique_ptr.
    return std::make_unique<TfrmDruk>(form, self);
}

} // namespace quarn::forms
