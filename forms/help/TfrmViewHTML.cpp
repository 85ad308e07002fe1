/*
 * Builds and runs the help window: a button bar, a QTextBrowser and a status line, with Esc
 * closing it from any control through an event filter. Documents arrive through loadFile or a
 * clicked link, both via showDocument, which records them in a HelpHistory. goBack and goForward
 * replay that history without recording, and a non-spontaneous show restarts it. showHelp and
 * showHelpModal share the once-only placement restore and the transient-parent setup. The closing
 * paths here go through done, which stores the placement when the window has been shown since the
 * last store.
 */
#include "TfrmViewHTML.h"

#include "HelpLink.h"
#include "HtmlPage.h"
#include "platform/Dialogs.h"
#include "platform/FormStorage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace quarn::forms {
namespace {

const QString kPlacementFile = QStringLiteral("viewhtmlhelp.ini");
const QString kPlacementSection = QStringLiteral("mainform");
const QString kStatusText = QStringLiteral(" ESC Koniec   PgUp Wstecz   PgDn  Dalej      ");

// The starting size only; a placement stored by an earlier run replaces it at the first showing.
constexpr int kWidth = 647;
constexpr int kHeight = 430;

bool isEscape(const QEvent* event)
{
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

QPushButton* toolButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Without autoDefault and focus, no button becomes the dialog's default, so Enter is not
    // turned into a click, and focus stays in the view.
    button->setAutoDefault(false);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TfrmViewHTML::TfrmViewHTML()
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmViewHTML"));
    setWindowTitle(QStringLiteral("Informacje..."));
    resize(kWidth, kHeight);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel1"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    btnOK_ = toolButton(QStringLiteral("btnOK"), QStringLiteral("ESC Zamknij"), bar);
    btnWstecz_ = toolButton(QStringLiteral("btnWstecz"), QStringLiteral("Wstecz"), bar);
    btnDalej_ = toolButton(QStringLiteral("btnDalej"), QStringLiteral("Dalej"), bar);
    barLayout->addWidget(btnOK_);
    barLayout->addStretch();
    barLayout->addWidget(btnWstecz_);
    barLayout->addWidget(btnDalej_);
    // done is the override, so closing by the button also stores the placement.
    connect(btnOK_, &QPushButton::clicked, this, [this] { done(kClosed); });
    connect(btnWstecz_, &QPushButton::clicked, this, [this] { goBack(); });
    connect(btnDalej_, &QPushButton::clicked, this, [this] { goForward(); });

    htmlLite_ = new QTextBrowser(this);
    htmlLite_->setObjectName(QStringLiteral("htmlLite"));
    htmlLite_->setFont(QFont(QStringLiteral("Arial"), 10));
    QPalette palette = htmlLite_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    htmlLite_->setPalette(palette);
    htmlLite_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlLite_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    htmlLite_->setLineWrapMode(QTextEdit::WidgetWidth);
    // The default style sheet applies to HTML set afterwards, so it is set once here, before any
    // setHtml.
    htmlLite_->document()->setDefaultStyleSheet(
        QStringLiteral("pre, tt, code, kbd, samp { font-family: 'Courier New'; }"));
    // Links are followed here, so that a followed page joins the history like any other.
    htmlLite_->setOpenLinks(false);
    // anchorClicked only fires because setOpenLinks is off. Every link, internal or external, is
    // decided in followLink.
    connect(htmlLite_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    auto* status = new QLabel(kStatusText, statusBar_);
    status->setObjectName(QStringLiteral("lbStatus"));
    statusBar_->addWidget(status, 1);

    // The window sees keys before its controls: Esc closes it wherever the focus is.
    for (QObject* child : {static_cast<QObject*>(htmlLite_), static_cast<QObject*>(htmlLite_->viewport()),
                           static_cast<QObject*>(btnOK_), static_cast<QObject*>(btnWstecz_),
                           static_cast<QObject*>(btnDalej_)})
        child->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // A stretch of 1 gives the view all the height the bar and status line leave.
    layout->addWidget(htmlLite_, 1);
    layout->addWidget(statusBar_);
}

TfrmViewHTML::~TfrmViewHTML()
{
    // A window never shown keeps the placement stored by an earlier run.
    if (unsaved_)
        savePlacement();
}

void TfrmViewHTML::loadFile(const QString& fileName)
{
    // Recorded in the history, unlike moves by "Wstecz" and "Dalej".
    showDocument(fileName, true);
}

void TfrmViewHTML::showDocument(const QString& fileName, bool record)
{
    // Cleared first, so a missing or unreadable file leaves an empty view with an empty
    // shownFile_, while fileName_ keeps the last file that did load.
    htmlLite_->clear();
    shownFile_.clear();
    const QFileInfo info(fileName);
    if (!info.isFile())
        return;
    const std::optional<QString> page = readHtmlFile(fileName);
    if (!page)
        return;

    // The cleaned absolute path is what the history stores and what followLink compares against,
    // so one file reached by differently spelled paths counts as the same page.
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    // Pictures and other resources named relative to the page lie beside it.
    htmlLite_->setSearchPaths({info.absolutePath()});
    htmlLite_->setHtml(*page);
    // With the base URL set to the page's file, relative names inside the document resolve against
    // its folder.
    htmlLite_->document()->setBaseUrl(QUrl::fromLocalFile(absolute));
    shownFile_ = absolute;
    fileName_ = fileName;
    htmlLite_->setFocus();
    // Moves through the history pass false; recording them would prepend the document and drop the
    // newer entries.
    if (record)
        history_.visit(absolute);
    // The page's <title> replaces any caption set by setHeader, and it is empty when the page has
    // none.
    setWindowTitle(htmlLite_->documentTitle());
}

void TfrmViewHTML::followLink(const QUrl& link)
{
    const HelpLink target = resolveHelpLink(shownFile_, link);
    if (target.external) {
        // Web and mail addresses go to the programs the system opens them with.
        QDesktopServices::openUrl(target.url);
        return;
    }
    // A link into the page on screen is not reloaded, only scrolled. If the target file cannot be
    // shown, the view is emptied, shownFile_ becomes empty and the fragment is then skipped.
    if (!target.path.isEmpty() && target.path != shownFile_)
        showDocument(target.path, true);
    if (!target.fragment.isEmpty() && !shownFile_.isEmpty())
        htmlLite_->scrollToAnchor(target.fragment);
}

QString TfrmViewHTML::header() const
{
    return windowTitle();
}

void TfrmViewHTML::setHeader(const QString& header)
{
    setWindowTitle(header);
}

void TfrmViewHTML::showHelp()
{
    // Only a hidden window is restored, marked unsaved and given a transient parent; a visible one
    // is just raised and activated.
    if (!isVisible()) {
        restorePlacementOnce();
        unsaved_ = true;
        stayAboveModalWindow();
        show();
    }
    raise();
    activateWindow();
    htmlLite_->setFocus();
}

bool TfrmViewHTML::showHelpModal()
{
    // fileName_ is set only by a successful load, so this fails when nothing has loaded yet (an
    // empty name in the warning) or the file has since disappeared.
    if (!QFileInfo(fileName_).isFile()) {
        dialogs::message(dialogs::Kind::Warning, QStringLiteral("Nie znaleziono pliku pomocy\n") + fileName_);
        return false;
    }
    // Reached when showHelpModal is called again while its own exec is still running; a nested
    // exec is avoided.
    if (inModalLoop_) {
        // Already open modally further up the call chain: only bring it to the front.
        showHelp();
        return true;
    }
    if (isVisible())
        hide(); // open without blocking before: shown again as a modal window
    restorePlacementOnce();
    unsaved_ = true;
    stayAboveModalWindow();
    inModalLoop_ = true;
    // The window may be destroyed while exec runs. The QPointer then turns null, and the flag is
    // only touched on a live object.
    const QPointer<TfrmViewHTML> alive(this);
    exec();
    if (alive)
        inModalLoop_ = false;
    return true;
}

void TfrmViewHTML::closeHelp()
{
    // Closing a hidden window does nothing, so the placement is not stored again.
    if (isVisible())
        done(kClosed);
}

void TfrmViewHTML::goBack()
{
    if (const std::optional<QString> document = history_.back())
        showDocument(*document, false);
}

void TfrmViewHTML::goForward()
{
    if (const std::optional<QString> document = history_.forward())
        showDocument(*document, false);
}

void TfrmViewHTML::done(int result)
{
    // unsaved_ limits storing to once per showing, however many of the closing paths (button, Esc,
    // filter, CloseHelp) reach done.
    if (unsaved_)
        savePlacement();
    QDialog::done(result);
}

bool TfrmViewHTML::event(QEvent* event)
{
    // Activating the window puts focus back in the view, so keys and scrolling act on the page.
    if (event->type() == QEvent::WindowActivate)
        htmlLite_->setFocus();
    return QDialog::event(event);
}

void TfrmViewHTML::showEvent(QShowEvent* event)
{
    // Each opening starts a new history from the document on screen.
    if (!event->spontaneous())
        history_.restart(shownFile_);
    QDialog::showEvent(event);
}

void TfrmViewHTML::keyPressEvent(QKeyEvent* event)
{
    // Handled here so that the result is kClosed and the placement is stored, instead of QDialog's
    // own Esc handling.
    if (event->key() == Qt::Key_Escape) {
        done(kClosed);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmViewHTML::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the control from also handling the key.
    if (isEscape(event)) {
        done(kClosed);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmViewHTML::stayAboveModalWindow()
{
    // Help opened from a modal window (a form open for editing) must take input; a
    // window is not blocked by the modal window it is transient for.
    QWidget* modal = QApplication::activeModalWidget();
    // When showHelp runs during this window's own exec, the active modal widget is this window,
    // and it must not become its own transient parent.
    if (modal == this)
        modal = nullptr;
    if (modal)
        winId(); // the native window, to set its transient parent
    if (QWindow* window = windowHandle())
        window->setTransientParent(modal ? modal->window()->windowHandle() : nullptr);
}

void TfrmViewHTML::restorePlacementOnce()
{
    if (restored_)
        return;
    // Applied once per object, so later showings in the same run keep wherever the user moved the
    // window.
    restored_ = true;
    FormStorage(kPlacementFile, kPlacementSection).restorePlacement(this);
}

void TfrmViewHTML::savePlacement()
{
    unsaved_ = false;
    FormStorage(kPlacementFile, kPlacementSection).savePlacement(this);
}

} // namespace quarn::forms
