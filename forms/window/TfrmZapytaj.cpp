/*
 * A choice dialog: a list of lines, one picked with Enter, F2 or a double-click, with Escape to
 * abandon. askChoice returns -1 for an empty list, then tries the dialogs seam with the default
 * index as text. Without a reply, it builds TfrmZapytaj, whose run() returns the current row, or
 * -1 when abandoned. The width is fixed, and the height comes from choiceClientHeight.
 */
#include "TfrmZapytaj.h"

#include "Contrast.h"

#include "SmallDialogs.h"
#include "WindowPlacement.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace quarn::forms {
namespace {
constexpr int kItemHeight = 18;
constexpr int kClientWidth = 330;
} // namespace

int choiceClientHeight(int choices, int screenHeight)
{
    // Gives 18 px per choice plus 10, capped at three quarters of the screen. Five choices give
    // 100. On a 768 px screen the cap is 576, so 40 choices (730) give 576.
    const int height = choices * kItemHeight + 10;
    const double limit = 0.75 * screenHeight;
    return height >= limit ? static_cast<int>(std::lround(limit)) : height;
}

TfrmZapytaj::TfrmZapytaj(const QString& title, const QStringList& choices, int defaultIndex, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZapytaj"));
    setWindowTitle(QStringLiteral("Wybierz..."));
    setWindowFlags(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox"));
    QPalette p = list_->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 128)); // 8454143: light yellow
    // The text colour comes from readableTextOn against the yellow base, given the palette's own
    // text colour.
    p.setColor(QPalette::Text, readableTextOn(QColor(255, 255, 128), p.color(QPalette::Text)));
    list_->setPalette(p);
    list_->setUniformItemSizes(true);
    for (const QString& c : choices) {
        auto* item = new QListWidgetItem(c, list_);
        // Each row is fixed at kItemHeight, so the height computed from the count fits the rows.
        item->setSizeHint(QSize(0, kItemHeight));
    }
    layout->addWidget(list_);
    // Row 0 is chosen first, so an out-of-range default still leaves the first line chosen.
    list_->setCurrentRow(0);
    if (!title.isEmpty())
        setWindowTitle(title);
    if (defaultIndex >= 0 && defaultIndex < choices.size())
        list_->setCurrentRow(defaultIndex);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // The filter sees the list's keys before the list handles them.
    list_->installEventFilter(this);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a height of 768 is assumed.
    const int screenHeight = screen ? screen->geometry().height() : 768;
    setFixedSize(kClientWidth, choiceClientHeight(static_cast<int>(choices.size()), screenHeight));
    centreOnScreen(this);
}

int TfrmZapytaj::run()
{
    list_->setFocus();
    return exec() == QDialog::Accepted ? list_->currentRow() : -1;
}

bool TfrmZapytaj::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int askChoice(const QString& title, const QStringList& choices, int defaultIndex)
{
    if (choices.isEmpty())
        return -1;
    dialogs::Request request{QStringLiteral("choice"), title.isEmpty() ? QStringLiteral("Wybierz...") : title,
                             QString::number(defaultIndex), dialogs::Kind::Information, choices};
    if (const std::optional<dialogs::Reply> reply = dialogs::ask(request)) {
        // An index outside the choices counts as abandoned, like Cancel.
        if (reply->answer == dialogs::Answer::Cancel || reply->index < 0 || reply->index >= choices.size())
            return -1;
        return reply->index;
    }
    TfrmZapytaj dialog(title, choices, defaultIndex);
    return dialog.run();
}

} // namespace quarn::forms
