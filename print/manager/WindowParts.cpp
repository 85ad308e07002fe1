/*
 * Gives the print manager's windows fixed-place buttons that never take keyboard focus, and
 * centres a window on the primary screen.
 */
#include "print/manager/WindowParts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

namespace quarn {

QToolButton* speedButton(QWidget* parent, const QString& text, const QRect& place, bool flat)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setAutoRaise(flat);
    b->setGeometry(place);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void centreOnScreen(QWidget* window)
{
    // Without a primary screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window->move((area.width() - window->width()) / 2, (area.height() - window->height()) / 2);
    }
}

} // namespace quarn
