#pragma once
// Small pieces the print manager's windows share: the speed buttons that never take
// the focus, and placing a window in the middle of the screen.

#include <QRect>
#include <QString>

class QToolButton;
class QWidget;

namespace quarn {

// A button without focus at place; flat (raised only under the mouse) unless told.
QToolButton* speedButton(QWidget* parent, const QString& text, const QRect& place, bool flat = true);

// Moves window to the middle of the primary screen (integer halves).
void centreOnScreen(QWidget* window);

} // namespace quarn
