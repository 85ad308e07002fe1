/*
 * Builds the list question from the items and sizes it to them. run() focuses the list and runs
 * the dialog modally. The filter installed on the list sends key presses through answerDialogKey,
 * and a double click accepts as well.
 */
#include "TfrmAskChoice.h"

#include "DialogKeys.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace quarn::movax {

TfrmAskChoice::TfrmAskChoice(const QString& title, const QStringList& items, int defaultIndex, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("TfrmAskChoice"));
    setWindowTitle(title);
    list_ = new QListWidget(this);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    list_->setFont(font);
    list_->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFE1; }"));
    list_->addItems(items);
    // The default index is clamped into the list; for example, 5 with two items selects row 1.
    list_->setCurrentRow(std::clamp(defaultIndex, 0, static_cast<int>(items.size()) - 1));
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);

    // Example: with 2 items and a row height of 20 pixels, the height is 2 × 20 + 10 = 50. It is
    // then capped at three quarters of the full screen height, not the available height.
    const int itemHeight = std::max(list_->sizeHintForRow(0), QFontMetrics(font).height());
    int height = static_cast<int>(items.size()) * itemHeight + 10;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        height = std::min(height, screen->geometry().height() * 3 / 4);
        // The width is at least 260 or the widest item plus 30. Without a primary screen, the
        // window is 260 wide with an uncapped height and stays uncentred.
        resize(std::max(260, list_->sizeHintForColumn(0) + 30), height);
        move(available.center() - rect().center());
    } else {
        resize(260, height);
    }
}

int TfrmAskChoice::run()
{
    list_->setFocus();
    // The current row is returned only when accepted; Esc or closing the window gives -1.
    return exec() == QDialog::Accepted ? list_->currentRow() : -1;
}

bool TfrmAskChoice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && answerDialogKey(*this, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace quarn::movax
