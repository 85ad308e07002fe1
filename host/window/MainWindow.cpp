#include "MainWindow.h"

#include "AboutPage.h"
#include "HelpMenu.h"
#include "HostCallback.h"
#include "NewFormPage.h"
#include "RegisterPage.h"
#include "SettingsPage.h"

#include "host/CommandLine.h"
#include "host/InfoWindow.h"
#include "host/ServerConnection.h"
#include "host/archive/DataFolderRestore.h"
#include "host/components/CloseLog.h"
#include "host/components/OwnComponents.h"
#include "host/offices/OfficeChooser.h"
#include "host/recovery/FormRecovery.h"

#include "platform/Dialogs.h"
#include "platform/FolderHold.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace quarn::host {
namespace {

// The title bar text is kept scrambled in the program and put together at run time.
constexpr char16_t kTitleKey = 0x2A;
constexpr char16_t kScrambledTitle[] = {
    u'Z' ^ kTitleKey, u'E' ^ kTitleKey, u'F' ^ kTitleKey, u'O' ^ kTitleKey, u' ' ^ kTitleKey, u'2' ^ kTitleKey,
    u'0' ^ kTitleKey, u'0' ^ kTitleKey, u'0' ^ kTitleKey, u' ' ^ kTitleKey, u'-' ^ kTitleKey, u' ' ^ kTitleKey,
    u'Z' ^ kTitleKey, u'e' ^ kTitleKey, u'z' ^ kTitleKey, u'n' ^ kTitleKey, u'a' ^ kTitleKey, u'n' ^ kTitleKey,
    u'i' ^ kTitleKey, u'a' ^ kTitleKey, u' ' ^ kTitleKey, u'P' ^ kTitleKey, u'o' ^ kTitleKey, u'd' ^ kTitleKey,
    u'a' ^ kTitleKey, u't' ^ kTitleKey, u'k' ^ kTitleKey, u'o' ^ kTitleKey, u'w' ^ kTitleKey, u'e' ^ kTitleKey,
    u' ' ^ kTitleKey, u'2' ^ kTitleKey, u'0' ^ kTitleKey, u'0' ^ kTitleKey, u'0' ^ kTitleKey};

QString windowTitleText()
{
    QString title;
    for (char16_t c : kScrambledTitle)
        title += QChar(static_cast<char16_t>(c ^ kTitleKey));
    return title;
}

} // namespace

TfrmZefo2000::TfrmZefo2000(const QStringList& parameters, const QString& programDir)
    : programDir_(programDir), writeDir_(writableDir(programDir)), stores_(localSwitch(parameters), writeDir_),
      settings_(Settings::defaults(writeDir_))
{
    setObjectName(QStringLiteral("frmZefo2000"));
    setWindowTitle(windowTitleText());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildTopBar();
    PageControl_ = new QTabWidget(this);
    PageControl_->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl_);
    lbStatus_ = new QLabel(this);
    lbStatus_->setObjectName(QStringLiteral("StatusLine"));
    lbStatus_->setWordWrap(true);
    lbStatus_->setContentsMargins(4, 2, 4, 2);
    lbStatus_->hide();
    layout->addWidget(lbStatus_);
    // The tabs in the order of Tab.
    PageControl_->addTab(new AboutPage, QStringLiteral("&O programie"));
    newFormPage_ = new NewFormPage(*this, programDir_);
    PageControl_->addTab(newFormPage_, QStringLiteral("&1 Nowy PIT"));
    registerPage_ = new RegisterPage(*this);
    // The order chosen by a header click is kept with the settings.
    registerPage_->onSortChanged([this](int column, Qt::SortOrder order) {
        settings_.registerSortColumn = RegisterPage::columnName(column);
        settings_.registerSortDescending = order == Qt::DescendingOrder;
    });
    PageControl_->addTab(registerPage_, QStringLiteral("&2 Kartoteka PIT-ów"));
    settingsPage_ = new SettingsPage(writeDir_, programDir_, [this] { applyImporter(); });
    PageControl_->addTab(settingsPage_, QStringLiteral("&3 Konfiguracja"));
    HelpPopupMenu_ = new HelpMenu(components_, programDir_, this);
    settingsPage_->showSettings(settings_);
    settingsPage_->fitToScreen(minimumSizeHint().height());
    // At least what the tabs need, so no field is squeezed; the user may make it larger
    // and the size is kept with the window's placement.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(630, 440)));
    resize(minimumSize().expandedTo(QSize(640, 460)));

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move((s.width() - width()) / 2, (s.height() - height()) / 2);
    }

    // An installed program registers its own component libraries first, when the
    // user's registry lacks them or names other copies, and says so.
    showStatus(registerOwnComponents(programDir_));

    // The shared components, in their order; none of them stops the start.
    callback_ = ComPtr<HostCallback>(new HostCallback(this));
    components_.createHelpViewers();
    try {
        catalogue_ = std::make_unique<TFormList>();
        catalogue_->setWaitWindow([](bool show) {
            if (show)
                TfrmInfo::instance().showInfo(
                    QStringLiteral("Trwa uruchamianie formularza podatkowego. Czekaj cierpliwie..."));
            else
                TfrmInfo::instance().closeInfo();
        });
    } catch (...) {
        catalogue_.reset();
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Błąd inicjacji formularzy!"),
                         QStringLiteral("Błąd krytyczny!"));
    }
    components_.createServices(static_cast<IFormsDatabaseHost*>(callback_.get()));
    components_.OfficeChooser = ComPtr<IQuarnOfficeChooser>(new OfficeChooser(programDir_, this));

    connect(PageControl_, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });
    qApp->installEventFilter(this);
}

TfrmZefo2000::~TfrmZefo2000()
{
    qApp->removeEventFilter(this);
    shutdown();
}

void TfrmZefo2000::buildTopBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelTop"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    btnExit_ = new QPushButton(QStringLiteral("&Koniec"), bar);
    btnExit_->setObjectName(QStringLiteral("btnExit"));
    btnHelp_ = new QPushButton(QStringLiteral("F1 Informacje"), bar);
    btnHelp_->setObjectName(QStringLiteral("btnHelp"));
    row->addWidget(btnExit_);
    row->addStretch();
    row->addWidget(btnHelp_);
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);
    connect(btnExit_, &QPushButton::clicked, this, [this] { close(); });
    connect(btnHelp_, &QPushButton::clicked, this, [this] { HelpPopupMenu_->popupUnder(btnHelp_); });
}

QTableWidget* TfrmZefo2000::listForms() const
{
    return newFormPage_->list();
}

QTreeWidget* TfrmZefo2000::gridForms()
{
    return registerPage_->list();
}

QMenu* TfrmZefo2000::helpMenu() const
{
    return HelpPopupMenu_;
}

QMenu* TfrmZefo2000::archiveMenu() const
{
    return registerPage_->archiveMenu();
}

QLabel* TfrmZefo2000::titlePanel() const
{
    return newFormPage_->titlePanel();
}

QTextBrowser* TfrmZefo2000::htmlInfo() const
{
    return newFormPage_->htmlInfo();
}

void TfrmZefo2000::showStatus(const QString& text)
{
    lbStatus_->setText(text);
    lbStatus_->setVisible(!text.isEmpty());
}

void TfrmZefo2000::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        firstShow();
    }
}

void TfrmZefo2000::firstShow()
{
    // Saved settings first: each store hands its locations to the importer and database.
    stores_.restorePlacement(this);
    stores_.restoreMain(settings_);
    stores_.restoreDefaults(settings_);
    settingsPage_->showSettings(settings_);
    registerPage_->sortBy(RegisterPage::columnNamed(settings_.registerSortColumn),
                          settings_.registerSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    keepDataPrivate();
    finishCutRestore();
    openRegister();
    // The copies of the forms being filled go to the data folder of this run, whichever
    // register holds the stored forms.
    recovery_ = std::make_unique<RecoveryStore>(settings_.databasePath);
    settingsPage_->showSettings(settings_);
    repaint();
    if (catalogue_) {
        catalogue_->LoadFromIni(programDir_ + QStringLiteral("zefo_2000.ini"));
        newFormPage_->showCatalogue(*catalogue_);
    }
    registerPage_->selectFirst();
    PageControl_->setCurrentIndex(AboutTab);
    tabChanged(AboutTab);
    registerPage_->fitColumns();
    // Once the window stands on the screen. Opening the register read through only
    // what the list shows: the rest of the file is read in the background.
    QTimer::singleShot(0, this, [this] {
        if (const auto check = components_.DBManager.as<IFormsDatabaseCheck>())
            check->StartCheckWhole();
        offerRecoveryCopies();
    });
}

// What an earlier version left readable to the machine's other users is closed to them,
// and the status line says so: the settings, the data folder and the files kept beside
// the program (or the user's own data folder of an installed program), never the
// program's installed files.
void TfrmZefo2000::keepDataPrivate()
{
    QStringList paths{configDir(), settings_.databasePath};
    if (withTrailingSlash(QDir::cleanPath(writeDir_)) == withTrailingSlash(QDir::cleanPath(userDataDir()))) {
        paths << writeDir_;
    } else {
        for (const char* name : {"close.dat", "defaults.ini", "comments.txt"})
            paths << writeDir_ + QLatin1String(name);
        const QString backup = writeDir_ + QStringLiteral("zefo2000_backup.cab");
        paths << backup << previousBackupPath(backup);
    }
    if (const QString note = tightenedNote(tightenToPrivate(paths)); !note.isEmpty())
        showStatus(lbStatus_->text().isEmpty() ? note : lbStatus_->text() + QLatin1Char(' ') + note);
}

// A restore of the data folder that a crash or a kill cut short is finished before the
// register is opened, so the register is never opened half restored.
void TfrmZefo2000::finishCutRestore()
{
    QString note;
    const InterruptedRestore done = finishInterruptedRestore(settings_.databasePath, &note);
    if (done != InterruptedRestore::None)
        dialogs::message(done == InterruptedRestore::Finished ? dialogs::Kind::Information : dialogs::Kind::Error, note,
                         {}, this);
}

// Applies the settings, which opens the register. A register another program keeps
// locked is not damaged: the user may wait for it and try again.
void TfrmZefo2000::openRegister()
{
    // The register on a server; the data folder's one stands in when the user chooses it.
    IFormsDatabase* database = components_.DBManager.get();
    const bool server = settings_.registerStorage == 1 && database;
    if (server) {
        applySettings(settings_, ApplyScope::Importer, components_.MOVAX_Get.get(), nullptr);
        if (openServerRegister(settings_, database, this)) {
            registerPage_->setNote({});
            return;
        }
    }
    for (;;) {
        HRESULT status = S_OK;
        const bool opened = applySettings(settings_, ApplyScope::All, components_.MOVAX_Get.get(),
                                          components_.DBManager.get(), &status);
        if (status == STG_E_LOCKVIOLATION) {
            if (dialogs::message(dialogs::Kind::RetryCancel, databaseReason(), {}, this) == dialogs::Answer::Retry)
                continue;
            break;
        }
        if (!opened) {
            const QString reason = databaseReason();
            dialogs::message(dialogs::Kind::Error,
                             QStringLiteral("Błąd inicjacji bazy danych!") +
                                 (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
                             QStringLiteral("Błąd krytyczny!"), this);
        }
        const QString local = server ? localRegisterNote(settings_) : QString();
        registerPage_->setNote(status == S_FALSE
                                   ? (local.isEmpty() ? QString() : local + QLatin1Char('\n')) + databaseReason()
                                   : local);
        break;
    }
    // The data folder is held while its register is open here: a restore by another
    // program would replace the files under the open register.
    dataFolderHold_ = std::make_unique<FolderHold>(settings_.databasePath);
}

QString TfrmZefo2000::registerNote() const
{
    return registerPage_->note();
}

QString TfrmZefo2000::databaseReason() const
{
    QString reason;
    if (IFormsDatabase* db = components_.DBManager.get())
        db->get_LastError(&reason);
    return reason;
}

void TfrmZefo2000::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Coming back to the window: another program may have changed the register.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && shown_ && !shutDown_)
        refreshRegister();
}

void TfrmZefo2000::tabChanged(int index)
{
    if (lastTab_ == SettingsTab && index != SettingsTab)
        saveStores();
    lastTab_ = index;
    registerPage_->fitColumns();
    if (index == NewFormTab)
        newFormPage_->entered();
    else if (index == RegisterTab)
        registerPage_->entered();
}

void TfrmZefo2000::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    registerPage_->fitColumns();
}

void TfrmZefo2000::saveStores()
{
    settingsPage_->readSettings(settings_);
    QStringList errors;
    QString error;
    if (!stores_.saveDefaults(settings_, &error))
        errors << error;
    if (!stores_.saveMain(settings_, &error))
        errors << error;
    if (!errors.isEmpty())
        dialogs::message(dialogs::Kind::Error,
                         QStringLiteral("Błąd zapisu ustawień!\n\n") + errors.join(QLatin1Char('\n')), {}, this);
}

void TfrmZefo2000::applyImporter()
{
    settingsPage_->readSettings(settings_);
    applySettings(settings_, ApplyScope::Importer, components_.MOVAX_Get.get(), nullptr);
}

// Every key of the window comes here before its controls: F1 anywhere, the rest to the
// page in front.
bool TfrmZefo2000::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || QApplication::activeModalWidget())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    return handleKey(static_cast<QKeyEvent*>(event), widget);
}

bool TfrmZefo2000::handleKey(QKeyEvent* key, QWidget* receiver)
{
    if (key->key() == Qt::Key_F1) {
        HelpPopupMenu_->popupUnder(btnHelp_);
        return true;
    }
    switch (PageControl_->currentIndex()) {
    case NewFormTab:
        return newFormPage_->handleKey(key);
    case RegisterTab:
        return registerPage_->handleKey(key, receiver);
    case SettingsTab:
        return settingsPage_->handleKey(key);
    default:
        return false;
    }
}

void TfrmZefo2000::closeEvent(QCloseEvent* event)
{
    shutdown();
    QWidget::closeEvent(event);
}

void TfrmZefo2000::shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    saveStores();
    stores_.savePlacement(this);
    CloseLog log(writeDir_ + QStringLiteral("close.dat"));
    components_.releaseAll(&log);
    log.close();
    if (callback_)
        callback_->detach();
    catalogue_.reset();
}

} // namespace quarn::host
