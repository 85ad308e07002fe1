/*
 * Builds the tax table window, a QDialog that shows the HTML lines in a viewer under a bar with
 * "Koniec", and keeps its placement in two sections of one file. The button and Esc close it
 * through done, as do QDialog's accept and reject. done stores the placement when the window has
 * been shown since the last store. The first showing, modal or not, applies the stored placement
 * once.
 */
#include "TfrmTabelaPodatkowa.h"

#include "platform/FormStorage.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace quarn::calc {
namespace {

const QString kPlacementFile = QStringLiteral("quarndruki.ini");
// Two stores keep the same placement; restoring reads them in this order.
const QString kPlacementSections[] = {QStringLiteral("tabelapodatkowa"), QStringLiteral("tabelapodatkowa_form")};

// The size is both the first size and the minimum.
constexpr int kWidth = 416;
constexpr int kHeight = 180;

bool isEscape(const QEvent* event)
{
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

} // namespace

TfrmTabelaPodatkowa::TfrmTabelaPodatkowa()
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTabelaPodatkowa"));
    setWindowTitle(QStringLiteral("Tabela podatkowa"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel1"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    btnKoniec_ = new QPushButton(QStringLiteral("Koniec"), bar);
    btnKoniec_->setObjectName(QStringLiteral("btnKoniec"));
    btnKoniec_->setAutoDefault(false);
    barLayout->addWidget(btnKoniec_);
    barLayout->addStretch();
    // Closing through done rather than hide stores the placement and ends a modal loop with
    // kConfirmed.
    connect(btnKoniec_, &QPushButton::clicked, this, [this] { done(kConfirmed); });

    // The page names "Arial CE", the Central European name of Arial.
    QFont::insertSubstitution(QStringLiteral("Arial CE"), QStringLiteral("Arial"));
    htmlViewer_ = new QTextBrowser(this);
    htmlViewer_->setObjectName(QStringLiteral("HTMLViewer"));
    htmlViewer_->setFont(QFont(QStringLiteral("Times New Roman")));
    htmlViewer_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    htmlViewer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A link in the page does not replace the table.
    htmlViewer_->setOpenLinks(false);
    QPalette palette = htmlViewer_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    htmlViewer_->setPalette(palette);

    // The window sees keys before its controls: Esc closes it wherever the focus is.
    htmlViewer_->installEventFilter(this);
    htmlViewer_->viewport()->installEventFilter(this);
    btnKoniec_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(htmlViewer_, 1);

    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move((s.width() - width()) / 2, (s.height() - height()) / 2);
    }
}

// Stores the placement when the window is destroyed after a showing that never reached done.
TfrmTabelaPodatkowa::~TfrmTabelaPodatkowa()
{
    // A window never shown keeps the placement stored by an earlier run.
    if (unsaved_)
        savePlacement();
}

void TfrmTabelaPodatkowa::setTableLines(const QStringList& lines)
{
    html_ = lines.join(QLatin1Char('\n'));
    htmlViewer_->setHtml(html_);
}

int TfrmTabelaPodatkowa::showModal()
{
    if (inModalLoop_)
        return -1;
    if (isVisible())
        hide(); // shown without blocking before: show it again as a modal window
    restorePlacementOnce();
    // Marked before exec so that closing stores the placement.
    unsaved_ = true;
    inModalLoop_ = true;
    // exec runs an event loop in which the window may be deleted; the guard keeps the code after
    // it from writing to a deleted object.
    const QPointer<TfrmTabelaPodatkowa> alive(this);
    const int result = exec();
    if (alive)
        inModalLoop_ = false;
    return result;
}

void TfrmTabelaPodatkowa::showNonModal()
{
    // The stored placement is applied only when the window appears, not when it is only brought to
    // the front.
    if (!isVisible()) {
        restorePlacementOnce();
        unsaved_ = true;
        show();
    }
    raise();
    activateWindow();
}

void TfrmTabelaPodatkowa::done(int result)
{
    // Stored before QDialog::done hides the window and ends any modal loop.
    if (unsaved_)
        savePlacement();
    QDialog::done(result);
}

void TfrmTabelaPodatkowa::keyPressEvent(QKeyEvent* event)
{
    // Esc gives kConfirmed here, where QDialog would reject.
    if (event->key() == Qt::Key_Escape) {
        done(kConfirmed);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmTabelaPodatkowa::eventFilter(QObject* watched, QEvent* event)
{
    if (isEscape(event)) {
        done(kConfirmed);
        // Consumed so the control with the focus never sees the Esc.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmTabelaPodatkowa::restorePlacementOnce()
{
    if (restored_)
        return;
    // Set before reading, so later showings in this run keep the window where the user left it.
    restored_ = true;
    for (const QString& section : kPlacementSections)
        FormStorage(kPlacementFile, section).restorePlacement(this);
}

void TfrmTabelaPodatkowa::savePlacement()
{
    // Both sections receive the same placement.
    unsaved_ = false;
    for (const QString& section : kPlacementSections)
        FormStorage(kPlacementFile, section).savePlacement(this);
}

} // namespace quarn::calc
