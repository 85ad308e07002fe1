// TfrmDruk's keyboard: the window sees every key (and a double-click on a box) before
// its controls, recalculates on the keys that leave or confirm a box, turns pages, and
// hands the rest to the declaration's window hooks.

#include "TfrmDruk.h"

#include "QuarnCalcEdit.h"
#include "WindowPlacement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace quarn::forms {
namespace {

bool isMultiLine(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

} // namespace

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
        // A radio group takes its arrows: they choose within the group.
        const bool own = qobject_cast<QComboBox*>(focused) || qobject_cast<QAbstractItemView*>(focused) ||
                         qobject_cast<QRadioButton*>(focused) || isMultiLine(focused) ||
                         (focused && qobject_cast<QComboBox*>(focused->parentWidget()));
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
    case Qt::Key_F8:
        if ((mods & Qt::ShiftModifier) && !form_.declaration().keptAttachments().empty())
            printWholeChecked();
        else
            printChecked();
        return true;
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
    // Ins in the box naming the tax office: the directory (in an amount box Ins is the
    // calculator; Shift+Ins and Ctrl+Ins stay the clipboard's).
    if (k == Qt::Key_Insert && mods == Qt::NoModifier && focused) {
        if (const Box* box = boxes_.value(focused); box && box->def().taxOffice) {
            chooseTaxOfficeFor(focused);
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

} // namespace quarn::forms
