#pragma once
// Small placement routines shared by the form windows.

class QMenu;
class QWidget;

namespace quarn::forms {

// left := (screen width - window width) / 2, top likewise (integer halves).
void centreOnScreen(QWidget* window);

// Pops a menu up just below a toolbar button, its left edge at the button's left edge
// or its right edge at the button's right edge.
enum class PopupAlign { Left, Right };
void popupUnder(QMenu* menu, QWidget* button, PopupAlign align);

} // namespace quarn::forms
