#pragma once
// The keys the importer's windows share: Enter and F2 confirm, Esc cancels.

class QDialog;
class QEvent;

namespace quarn::movax {

// Handles a key press on one of the dialog's controls; true when it answered.
bool answerDialogKey(QDialog& dialog, QEvent* event);

} // namespace quarn::movax
