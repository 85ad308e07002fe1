/*
 * Keeps a job's progress window hidden for delayMs_ after the first step, then shows it and pumps
 * events from step at most every 50 ms, which is when the stop button can take effect. reject only
 * marks the job stopped, and step returns false from then on. pause hides the window and restarts
 * the delay.
 */
#include "print/preview/PrintProgress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarn {

namespace {

// How often a step lets the window repaint and the button be pressed.
constexpr int kEventsEveryMs = 50;

} // namespace

TPrintProgress::TPrintProgress(const QString& caption, QWidget* parent, int delayMs)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , delayMs_(std::max(0, delayMs))
{
    setObjectName(QStringLiteral("frmPrintProgress"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Drukowanie") : caption);
    setModal(true);
    lbText = new QLabel(this);
    lbText->setObjectName(QStringLiteral("lbText"));
    lbText->setMinimumWidth(280);
    btnPrzerwij = new QPushButton(QStringLiteral("Przerwij"), this);
    btnPrzerwij->setObjectName(QStringLiteral("btnPrzerwij"));
    btnPrzerwij->setAutoDefault(false);
    connect(btnPrzerwij, &QPushButton::clicked, this, &TPrintProgress::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrzerwij);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbText);
    layout->addLayout(buttons);
}

TPrintProgress::~TPrintProgress() = default;

bool TPrintProgress::step(const QString& text)
{
    if (stopped_)
        return false;
    if (!timing_) {
        timing_ = true;
        sinceStart_.start();
        sinceEvents_.start();
    }
    // With the 700 ms default, steps in the first 0.7 seconds return at once and show nothing.
    if (!isVisible() && sinceStart_.elapsed() < delayMs_)
        return true;
    // Once shown, steps within 50 ms of the last event pass return at once, so the label shows
    // only some of the texts.
    if (isVisible() && sinceEvents_.elapsed() < kEventsEveryMs)
        return true;
    lbText->setText(text);
    if (!isVisible())
        show();
    sinceEvents_.restart();
    // The only moment the user can press "Przerwij".
    QApplication::processEvents();
    // Reports a press handled during processEvents.
    return !stopped_;
}

void TPrintProgress::pause()
{
    hide();
    timing_ = false;
}

void TPrintProgress::reject()
{
    // The job ends at its next step; the window goes with it.
    stopped_ = true;
    hide();
}

} // namespace quarn
