/*
 * A progress window that is shown, not modal, as soon as it is constructed. Each step() sets the
 * step text, advances the bar by one and repaints. It then processes pending events, so a click on
 * "Porzuć" sets cancelled_ and step returns false. A click is therefore noticed only during a step
 * call.
 */
#include "TfrmWskaznik.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace quarn::movax {

TfrmWskaznik::TfrmWskaznik(const QString& caption, const QString& text, int steps, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmWskaznik"));
    // An empty caption falls back to "Czekaj...".
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Czekaj...") : caption);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lbText"));
    label->setWordWrap(true);
    step_ = new QLabel(this);
    step_->setObjectName(QStringLiteral("lbKrok"));
    bar_ = new QProgressBar(this);
    // The maximum is at least 1, so a steps count of 0 or below still gives a usable range.
    bar_->setRange(0, std::max(1, steps));
    bar_->setValue(0);
    bar_->setStyleSheet(QStringLiteral(
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1c3f94, stop:1 #7fa7f0); }"));
    auto* cancel = new QPushButton(QStringLiteral("Porzuć"), this);
    cancel->setObjectName(QStringLiteral("btnPorzuc"));
    // The button only raises the flag; the reading stops when its caller sees step return false.
    connect(cancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(label, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(step_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    resize(380, sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The window is shown and events are processed here so it appears before the first step.
    show();
    QApplication::processEvents();
}

bool TfrmWskaznik::step(const QString& text)
{
    step_->setText(text);
    // The bar stops at its maximum; with steps 3, a fourth step leaves it at 3.
    bar_->setValue(std::min(bar_->maximum(), bar_->value() + 1));
    repaint();
    // The only moment the user can press "Porzuć".
    QApplication::processEvents();
    // cancelled_ is never reset, so every step after the click returns false.
    return !cancelled_;
}

} // namespace quarn::movax
