/*
 * Turns a key press on a dialog control into the dialog's answer: Return, keypad Enter and F2
 * accept, and Esc rejects. Any other event or key returns false, leaving it to the caller's own
 * handling.
 */
#include "DialogKeys.h"

#include <QDialog>
#include <QKeyEvent>

namespace quarn::movax {

bool answerDialogKey(QDialog& dialog, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
        dialog.accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        dialog.reject();
        return true;
    }
    return false;
}

} // namespace quarn::movax
