#pragma once
// The progress window of a run over many register entries: what is being done, how far
// it is, and "Przerwij", which ends the run after the entry in hand. The window is
// modal while the run goes on, so nothing else is started meanwhile.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quarn::host {

class BatchProgress : public QDialog {
public:
    BatchProgress(const QString& title, int total, QWidget* parent);

    // Before each entry: its description shown, the window brought up to date (the
    // events that came meanwhile handled, "Przerwij" among them). False once the user
    // has broken the run off.
    bool next(int done, const QString& what);
    bool broken() const { return broken_; }

protected:
    void reject() override;

private:
    QLabel* lbWhat_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* btnPrzerwij_ = nullptr;
    int total_ = 0;
    bool broken_ = false;
};

} // namespace quarn::host
