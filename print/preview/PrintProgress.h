#pragma once
// The window of a long print job: what the job is doing and "Przerwij", which ends it.
// It appears only once the job has taken longer than a moment, so a form prints without
// a flash of it. While it is shown the other windows take no input (a second job must
// not start inside the first), and each step of the job lets the user press the button;
// Esc and the close box do the same.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QPushButton;

namespace quarn {

class TPrintProgress : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 700;

    explicit TPrintProgress(const QString& caption, QWidget* parent = nullptr, int delayMs = kDelayMs);
    ~TPrintProgress() override;

    // One step of the job: shows the window once the delay has passed since the first
    // step, and lets the user act every little while. False once the user has asked
    // to stop.
    bool step(const QString& text);
    // Hides the window until the next step, which starts the delay again (the preview
    // window comes up in between).
    void pause();
    bool stopped() const { return stopped_; }

    QLabel* lbText = nullptr;
    QPushButton* btnPrzerwij = nullptr;

protected:
    void reject() override;

private:
    int delayMs_;
    bool stopped_ = false;
    bool timing_ = false;
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceEvents_;
};

} // namespace quarn
