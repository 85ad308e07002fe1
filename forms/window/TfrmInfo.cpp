/*
 * Keeps one information window that is created on first use and is not modal. showInfo, hideInfo
 * and infoWindow reach it through a function-local QPointer slot. showInfo creates the window on
 * first call, hands it to deleteWithApplication, shows it and sets its text. hideInfo closes the
 * window only when it exists and is visible. At static initialisation, kWaitNoticesShown registers
 * showInfo and hideInfo as the wait-notice display, so linking this file is enough to send wait
 * notices here.
 */
#include "TfrmInfo.h"

#include "AppOwned.h"
#include "SmallDialogs.h"
#include "WindowPlacement.h"

#include "platform/WaitNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStyle>

namespace quarn::forms {
namespace {
QPointer<TfrmInfo>& infoSlot()
{
    // QPointer turns null once the window is deleted, so showInfo builds a new one rather than
    // using a dangling pointer.
    static QPointer<TfrmInfo> window;
    return window;
}
} // namespace

TfrmInfo::TfrmInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Informacje"));
    setFixedSize(266, 105);
    auto* layout = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("lbInfo"));
    info_->setWordWrap(true);
    layout->addWidget(info_, 1);
    centreOnScreen(this);
}

void showInfo(const QString& message, const QString& caption)
{
    QPointer<TfrmInfo>& window = infoSlot();
    if (!window) {
        window = new TfrmInfo;
        deleteWithApplication(window);
    }
    window->show();
    window->info()->setText(message);
    // repaint paints the new text at once, so the notice shows even while the caller keeps the
    // event loop busy.
    window->info()->repaint();
    // An empty caption leaves the title as it was, which may be a caption from an earlier call
    // rather than "Informacje".
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
}

void hideInfo()
{
    if (QPointer<TfrmInfo>& window = infoSlot(); window && window->isVisible())
        window->close();
}

QWidget* infoWindow()
{
    return infoSlot();
}

void showWaitNoticesInInfoWindow()
{
    // Static, so the pointer given to setWaitNoticeDisplay stays valid for the rest of the
    // program.
    static const WaitNoticeDisplay display{[](const QString& message) { showInfo(message); }, &hideInfo};
    setWaitNoticeDisplay(&display);
}

namespace {
// A program that links this window in shows the rules' wait notices in it.
const bool kWaitNoticesShown = (showWaitNoticesInInfoWindow(), true);
} // namespace

} // namespace quarn::forms
