/*
 * Positions windows and menus: centreOnScreen centres a window on its screen, and popupUnder opens
 * a menu below a button.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

namespace quarn::forms {

void centreOnScreen(QWidget* window)
{
    // Uses the window's own screen, else the primary screen; with neither, the window is not
    // moved.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QSize size = window->frameGeometry().size();
    // For example, with a 1920-wide screen and a 266-wide frame, left = (1920 - 266) / 2 = 827.
    window->move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
}

void popupUnder(QMenu* menu, QWidget* button, PopupAlign align)
{
    const QSize size = menu->sizeHint();
    QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    if (align == PopupAlign::Right)
        at.rx() += button->width() - size.width();
    menu->popup(at);
}

} // namespace quarn::forms
