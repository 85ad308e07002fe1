/*
 * Keeps one wait dialog for the whole program. instance() creates it on the first call. showInfo
 * sets the text and an optional caption, sizes the dialog, centres it on the primary screen and
 * flushes painting before it returns. closeInfo hides the dialog, and message() reads the text
 * back. The dialog deletes itself when the application is about to quit.
 */
#include "InfoWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace quarn::host {

TfrmInfo& TfrmInfo::instance()
{
    static TfrmInfo* window = new TfrmInfo; // lives until the application goes
    return *window;
}

TfrmInfo::TfrmInfo() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint), lbInfo_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Informacje"));
    setModal(false);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lbInfo_->setObjectName(QStringLiteral("lbInfo"));
    lbInfo_->setWordWrap(true);
    lbInfo_->setFixedSize(193, 65);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(lbInfo_);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete this; });
}

void TfrmInfo::showInfo(const QString& text, const QString& caption)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
    lbInfo_->setText(text);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Repainting and then handling pending non-input events lets the window appear before the
    // caller's long work blocks the event loop; clicks and keys wait until later.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmInfo::closeInfo()
{
    if (isVisible())
        hide();
}

QString TfrmInfo::message() const
{
    return lbInfo_->text();
}

} // namespace quarn::host
