#pragma once
// The progress window "Czekaj..." of a long reading: its text, the step being read, a
// progress bar and "Porzuć", which asks the reading to stop. It stays on top while it
// lives and is not modal: each step repaints it and lets the button be pressed.

#include "import/model/ImportUi.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace quarn::movax {

class TfrmWskaznik : public QWidget, public ImportProgress {
public:
    TfrmWskaznik(const QString& caption, const QString& text, int steps, QWidget* parent = nullptr);

    bool step(const QString& text) override;
    bool cancelled() const { return cancelled_; }

private:
    QLabel* step_ = nullptr;
    QProgressBar* bar_ = nullptr;
    bool cancelled_ = false;
};

} // namespace quarn::movax
