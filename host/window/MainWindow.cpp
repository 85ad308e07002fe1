#include "MainWindow.h"

#include "HostCallback.h"

#include "host/CommandLine.h"
#include "host/InfoWindow.h"
#include "host/ServerConnection.h"
#include "host/components/CloseLog.h"
#include "host/components/OwnComponents.h"
#include "host/offices/TfrmUrzedySkarbowe.h"

#include "platform/BoxNumbers.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/com/ComRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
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

QLineEdit* addField(QFormLayout* form, const QString& objectName, const QString& label)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    form->addRow(label, edit);
    return edit;
}

// The catalogue row's flag of an installed module, on its name cell.
constexpr int kInstalledRole = Qt::UserRole + 2; // + 1 holds the catalogue entry

// Whether the class of a declaration is registered with a library that is there.
bool formInstalled(const CLSID& clsid)
{
    const std::optional<com::RegisteredClass> registered = com::lookupClass(clsid);
    return registered && QFileInfo::exists(registered->libraryPath);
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
    buildAboutTab();
    buildNewFormTab();
    buildRegisterTab();
    buildSettingsTab();
    buildHelpMenu();
    settingsToControls();
    fitToScreen();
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

    connect(PageControl_, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });
    qApp->installEventFilter(this);
}

TfrmZefo2000::~TfrmZefo2000()
{
    qApp->removeEventFilter(this);
    shutdown();
    qDeleteAll(pendingItems_);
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
    connect(btnHelp_, &QPushButton::clicked, this, [this] { showHelpMenu(); });
}

void TfrmZefo2000::buildAboutTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* name = new QLabel(QStringLiteral("ZEFO 2000"));
    QFont big = name->font();
    big.setPointSize(24);
    big.setBold(true);
    name->setFont(big);
    auto* subtitle = new QLabel(QStringLiteral("Zeznania Podatkowe za rok 2000"));
    lbWersja_ = new QLabel(QStringLiteral("v.") + QCoreApplication::applicationVersion());
    lbWersja_->setObjectName(QStringLiteral("lbWersja"));
    auto* maker = new QLabel(QStringLiteral("Pracownia Programów Podatkowych \"Kwadrat\"\n"
                                            "ul. Rachunkowa 12, 00-950 Warszawa\ntel. (0-22) 000 00 00"));
    auto* mail = new QLabel(QStringLiteral("<a href=\"mailto:zefo@kwadrat.example\">zefo@kwadrat.example</a>"));
    auto* web = new QLabel(QStringLiteral("<a href=\"https://kwadrat.example/\">kwadrat.example</a>"));
    for (QLabel* link : {mail, web}) {
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(link, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    }
    for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(subtitle), static_cast<QWidget*>(lbWersja_),
                       static_cast<QWidget*>(maker), static_cast<QWidget*>(mail), static_cast<QWidget*>(web)})
        v->addWidget(w, 0, Qt::AlignHCenter);
    v->addStretch();
    PageControl_->addTab(page, QStringLiteral("&O programie"));
}

void TfrmZefo2000::buildNewFormTab()
{
    auto* page = new QWidget;
    auto* h = new QHBoxLayout(page);
    ListForms_ = new QTableWidget(0, 2, page);
    ListForms_->setObjectName(QStringLiteral("ListForms"));
    ListForms_->horizontalHeader()->hide();
    ListForms_->verticalHeader()->hide();
    ListForms_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListForms_->setSelectionMode(QAbstractItemView::SingleSelection);
    ListForms_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListForms_->verticalHeader()->setDefaultSectionSize(25);
    ListForms_->setColumnWidth(0, 27);
    ListForms_->setColumnWidth(1, 94);
    ListForms_->setFixedWidth(140);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(19);
    ListForms_->setFont(arial);
    ListForms_->setShowGrid(false);

    auto* right = new QVBoxLayout;
    TitlePanel_ = new QLabel(page);
    TitlePanel_->setObjectName(QStringLiteral("TitlePanel"));
    TitlePanel_->setWordWrap(true);
    QFont bold = TitlePanel_->font();
    bold.setBold(true);
    TitlePanel_->setFont(bold);
    HTMLInfo_ = new QTextBrowser(page);
    HTMLInfo_->setObjectName(QStringLiteral("HTMLInfo"));
    HTMLInfo_->setFocusPolicy(Qt::NoFocus); // the focus stays with the catalogue
    btnNowyPit_ = new QPushButton(QStringLiteral("Nowy PIT"), page);
    btnNowyPit_->setObjectName(QStringLiteral("btnNowyPit"));
    right->addWidget(TitlePanel_);
    right->addWidget(HTMLInfo_, 1);
    right->addWidget(btnNowyPit_, 0, Qt::AlignRight);
    h->addWidget(ListForms_);
    h->addLayout(right, 1);
    PageControl_->addTab(page, QStringLiteral("&1 Nowy PIT"));

    connect(ListForms_, &QTableWidget::currentCellChanged, this, [this] { formSelected(); });
    connect(ListForms_, &QTableWidget::cellDoubleClicked, this, [this] { newForm(); });
    connect(btnNowyPit_, &QPushButton::clicked, this, [this] { newForm(); });
}

void TfrmZefo2000::buildRegisterTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    struct Button {
        const char* name;
        const char* caption;
        void (TfrmZefo2000::*command)();
    };
    const Button list[] = {
        {"btnEditForm", "Edycja", &TfrmZefo2000::editForm},
        {"btnDeleteForm", "Usuń", &TfrmZefo2000::deleteForm},
        {"btnAddComment", "Notatka", &TfrmZefo2000::addRemark},
        {"btnKorektaPita", "Korekta zeznania", &TfrmZefo2000::correctForm},
    };
    for (const Button& b : list) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), page);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, b.command);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* archive = new QPushButton(QStringLiteral(" Archiwizacja"), page);
    archive->setObjectName(QStringLiteral("btnArchiwizacja"));
    archive->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(archive);
    buildArchiveMenu(archive);
    GridForms_ = new QTreeWidget(page);
    GridForms_->setObjectName(QStringLiteral("GridForms"));
    GridForms_->setColumnCount(6);
    GridForms_->setHeaderLabels({QStringLiteral("Podatnik"), QStringLiteral("Formularz"), QStringLiteral("Uwagi"),
                                 QStringLiteral("Identyfikator"), QStringLiteral("Blokada"),
                                 QStringLiteral("Otwarty")});
    GridForms_->header()->setSectionsMovable(false);
    GridForms_->setRootIsDecorated(false);
    GridForms_->setUniformRowHeights(true);
    GridForms_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridForms_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridForms_->setColumnWidth(0, 180);
    GridForms_->setColumnWidth(1, 80);
    GridForms_->setColumnHidden(3, true); // identifier
    GridForms_->setColumnHidden(4, true); // lock marker
    GridForms_->setColumnHidden(5, true); // where else an entry is open: shown while one is
    // The remark takes the room the mark of an entry open elsewhere leaves.
    GridForms_->header()->setStretchLastSection(false);
    GridForms_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    GridForms_->header()->setSectionResizeMode(5, QHeaderView::ResizeToContents);
    auto* status = new QLabel(
        QStringLiteral("ENTER Edycja      DELETE Usuń      INSERT Notatka     F5 Korekta    F7 Archiwizacja"), page);
    status->setObjectName(QStringLiteral("StatusBar"));
    lbRegisterNote_ = new QLabel(page);
    lbRegisterNote_->setObjectName(QStringLiteral("lbRegisterNote"));
    lbRegisterNote_->setWordWrap(true);
    lbRegisterNote_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    lbRegisterNote_->hide();
    v->addLayout(buttons);
    v->addWidget(GridForms_, 1);
    v->addWidget(lbRegisterNote_);
    v->addWidget(status);
    PageControl_->addTab(page, QStringLiteral("&2 Kartoteka PIT-ów"));
    connect(GridForms_, &QTreeWidget::itemDoubleClicked, this, [this] { editForm(); });
}

void TfrmZefo2000::buildSettingsTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    auto* movax = new QGroupBox(QStringLiteral(" Program księgowy MOVAX "), page);
    auto* movaxForm = new QFormLayout(movax);
    EditKPRPath_ = addField(movaxForm, QStringLiteral("EditKPRPath"), QStringLiteral("Lokalizacja:"));
    auto* letters = new QHBoxLayout;
    rbKPRPL_Mazovia_ = new QRadioButton(QStringLiteral("Mazovia"), movax);
    rbKPRPL_Mazovia_->setObjectName(QStringLiteral("rbKPRPL_Mazovia"));
    rbKPRPL_CP852_ = new QRadioButton(QStringLiteral("CP 852"), movax);
    rbKPRPL_CP852_->setObjectName(QStringLiteral("rbKPRPL_CP852"));
    letters->addWidget(rbKPRPL_Mazovia_);
    letters->addWidget(rbKPRPL_CP852_);
    letters->addStretch();
    movaxForm->addRow(QStringLiteral("Polskie litery"), letters);

    auto* database = new QGroupBox(QStringLiteral(" Lokalizacja bazy danych "), page);
    auto* databaseForm = new QFormLayout(database);
    EditDatabasePath_ = addField(databaseForm, QStringLiteral("EditDatabasePath"), QStringLiteral("Lokalizacja:"));

    auto* defaults = new QGroupBox(QStringLiteral(" Domyślne dane "), page);
    auto* defaultsForm = new QFormLayout(defaults);
    Default_Kraj_ = addField(defaultsForm, QStringLiteral("Default_Kraj"), QStringLiteral("Kraj"));
    Default_Wojewodztwo_ = addField(defaultsForm, QStringLiteral("Default_Wojewodztwo"), QStringLiteral("Województwo"));
    Default_Powiat_ = addField(defaultsForm, QStringLiteral("Default_Powiat"), QStringLiteral("Powiat"));
    Default_Gmina_ = addField(defaultsForm, QStringLiteral("Default_Gmina"), QStringLiteral("Gmina"));
    Default_Miasto_ = addField(defaultsForm, QStringLiteral("Default_Miasto"), QStringLiteral("Miejscowość"));
    auto* post = new QHBoxLayout;
    Default_Kod_ = new QLineEdit(defaults);
    Default_Kod_->setObjectName(QStringLiteral("Default_Kod"));
    // Two digits, the dash, three digits; unfilled places are kept as blanks ("  -   ").
    Default_Kod_->setInputMask(QStringLiteral("00-000; "));
    Default_Kod_->setFixedWidth(70);
    Default_Poczta_ = new QLineEdit(defaults);
    Default_Poczta_->setObjectName(QStringLiteral("Default_Poczta"));
    post->addWidget(Default_Kod_);
    post->addWidget(Default_Poczta_);
    defaultsForm->addRow(QStringLiteral("Poczta"), post);

    auto* zefo99 = new QGroupBox(QStringLiteral(" Lokalizacja programu ZEFO'99 "), page);
    auto* zefo99Form = new QFormLayout(zefo99);
    EditZefo99Path_ = addField(zefo99Form, QStringLiteral("EditZefo99Path"), QStringLiteral("Lokalizacja:"));

    // Folder fields: a picker button beside each.
    struct Folder {
        QLineEdit* edit;
        const char* title;
    };
    for (const Folder& f : {Folder{EditKPRPath_, "Wybierz katalog programu MOVAX:"},
                            Folder{EditDatabasePath_, "Wybierz katalog programu MOVAX:"},
                            Folder{EditZefo99Path_, "Wybierz katalog programu ZEFO'99:"}}) {
        QAction* pick = f.edit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        const QString title = QString::fromUtf8(f.title);
        QLineEdit* edit = f.edit;
        connect(pick, &QAction::triggered, this, [this, edit, title] {
            const QString dir = dialogs::chooseFolder(title, QDir::homePath(), this);
            if (!dir.isEmpty())
                edit->setText(withTrailingSlash(dir));
        });
        connect(edit, &QLineEdit::textChanged, this, [this] { applyImporter(); });
    }
    connect(rbKPRPL_Mazovia_, &QRadioButton::clicked, this, [this] { applyImporter(); });
    connect(rbKPRPL_CP852_, &QRadioButton::clicked, this, [this] { applyImporter(); });

    auto* forms = new QGroupBox(QStringLiteral(" Formularze "), page);
    auto* formsLayout = new QVBoxLayout(forms);
    auto* numbers = new QCheckBox(QString::fromUtf8("Numery pól w rogu każdego pola, jak na formularzu papierowym"), forms);
    numbers->setObjectName(QStringLiteral("cbNumeryPol"));
    numbers->setChecked(boxNumbersShown());
    formsLayout->addWidget(numbers);
    auto* checks = new QCheckBox(QString::fromUtf8("Sprawdzanie formularza przed zapisaniem i wydrukiem"), forms);
    checks->setObjectName(QStringLiteral("cbSprawdzaj"));
    checks->setChecked(formChecksShown());
    formsLayout->addWidget(checks);
    // Each setting is saved at once; one that cannot be saved is put back as it was.
    const auto keep = [this](QCheckBox* box, bool (*save)(bool, QString*)) {
        connect(box, &QCheckBox::toggled, this, [box, save](bool on) {
            QString error;
            if (!save(on, &error)) {
                dialogs::message(dialogs::Kind::Error, QString::fromUtf8("Nie można zapisać ustawienia:\n%1").arg(error));
                const QSignalBlocker block(box);
                box->setChecked(!on);
            }
        });
    };
    keep(numbers, &setBoxNumbersShown);
    keep(checks, &setFormChecksShown);

    v->addWidget(movax);
    v->addWidget(database);
    buildRegisterStorageGroup(page, v);
    v->addWidget(defaults);
    v->addWidget(zefo99);
    v->addWidget(forms);
    // An installed program whose folder is read-only keeps its files elsewhere.
    if (writeDir_ != withTrailingSlash(programDir_)) {
        auto* where = new QLabel(QString::fromUtf8("Ustawienia domyślne, dane i kopie bezpieczeństwa programu "
                                                   "są zapisywane w folderze:\n%1")
                                     .arg(QDir::toNativeSeparators(writeDir_)),
                                 page);
        where->setObjectName(QStringLiteral("lbWriteDir"));
        where->setWordWrap(true);
        where->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(where);
    }
    v->addStretch();
    // Shown whole where the screen is tall enough (see fitToScreen); on a smaller screen
    // it scrolls up and down, never sideways.
    settingsScroll_ = new QScrollArea;
    settingsScroll_->setObjectName(QStringLiteral("SettingsScroll"));
    settingsScroll_->setFrameShape(QFrame::NoFrame);
    settingsScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    settingsScroll_->setWidgetResizable(true);
    settingsScroll_->setWidget(page);
    settingsScroll_->setMinimumSize(page->minimumSizeHint());
    PageControl_->addTab(settingsScroll_, QStringLiteral("&3 Konfiguracja"));
}

// A window taller than the screen lets the settings page scroll instead, keeping room
// for the vertical scroll bar beside it.
void TfrmZefo2000::fitToScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int frame = 40; // title bar and borders
    const int over = minimumSizeHint().height() - (screen->availableGeometry().height() - frame);
    if (over <= 0)
        return;
    const QSize page = settingsScroll_->minimumSize();
    settingsScroll_->setMinimumSize(page.width() + settingsScroll_->verticalScrollBar()->sizeHint().width(),
                                    std::max(0, page.height() - over));
}

// " Rejestr formularzy ": the data folder's file or a PostgreSQL server, whose fields
// are open only with the server chosen. The choice takes effect at the next start, as a
// changed data folder does.
void TfrmZefo2000::buildRegisterStorageGroup(QWidget* page, QVBoxLayout* tab)
{
    auto* group = new QGroupBox(QStringLiteral(" Rejestr formularzy "), page);
    auto* grid = new QGridLayout(group);
    rbRegisterFolder_ = new QRadioButton(QStringLiteral("w folderze danych"), group);
    rbRegisterFolder_->setObjectName(QStringLiteral("rbRegisterFolder"));
    rbRegisterServer_ = new QRadioButton(QStringLiteral("na serwerze PostgreSQL"), group);
    rbRegisterServer_->setObjectName(QStringLiteral("rbRegisterServer"));
    auto* choice = new QHBoxLayout;
    choice->addWidget(rbRegisterFolder_);
    choice->addWidget(rbRegisterServer_);
    choice->addStretch();
    grid->addLayout(choice, 0, 0, 1, 4);
    const auto field = [group](const QString& name) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(name);
        return edit;
    };
    EditServerHost_ = field(QStringLiteral("EditServerHost"));
    EditServerPort_ = field(QStringLiteral("EditServerPort"));
    EditServerPort_->setValidator(new QIntValidator(1, 65535, EditServerPort_));
    EditServerPort_->setFixedWidth(EditServerPort_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    EditServerDatabase_ = field(QStringLiteral("EditServerDatabase"));
    EditServerUser_ = field(QStringLiteral("EditServerUser"));
    // Serwer: [host ............ ] Port: [port]
    // Baza danych: [database] Użytkownik: [user]
    const auto label = [group](const char* text, QLineEdit* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), group);
        l->setBuddy(buddy);
        return l;
    };
    auto* hostRow = new QHBoxLayout;
    hostRow->addWidget(EditServerHost_, 1);
    hostRow->addWidget(label("Port:", EditServerPort_));
    hostRow->addWidget(EditServerPort_);
    grid->addWidget(label("Serwer:", EditServerHost_), 1, 0);
    grid->addLayout(hostRow, 1, 1, 1, 3);
    grid->addWidget(label("Baza danych:", EditServerDatabase_), 2, 0);
    grid->addWidget(EditServerDatabase_, 2, 1);
    grid->addWidget(label("Użytkownik:", EditServerUser_), 2, 2);
    grid->addWidget(EditServerUser_, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connect(rbRegisterServer_, &QRadioButton::toggled, this, [this](bool server) {
        for (QLineEdit* edit : {EditServerHost_, EditServerPort_, EditServerDatabase_, EditServerUser_})
            edit->setEnabled(server);
    });
    tab->addWidget(group);
}

void TfrmZefo2000::setRegisterNote(const QString& note)
{
    lbRegisterNote_->setText(note);
    lbRegisterNote_->setVisible(!note.isEmpty());
}

void TfrmZefo2000::showStatus(const QString& text)
{
    lbStatus_->setText(text);
    lbStatus_->setVisible(!text.isEmpty());
}

void TfrmZefo2000::buildHelpMenu()
{
    HelpPopupMenu_ = new QMenu(this);
    HelpPopupMenu_->setObjectName(QStringLiteral("HelpPopupMenu"));
    HelpPopupMenu_->addAction(QStringLiteral("Instrukcja obsługi programu"), this,
                              [this] { showHelpPage(QStringLiteral("Instrukcja obsługi"), QStringLiteral("help/zefo2000.html")); });
    HelpPopupMenu_->addSeparator();
    HelpPopupMenu_->addAction(QStringLiteral("Tabela podatkowa za rok 2000"), this, [this] {
        if (IPodatekDochodowy* calc = components_.TaxCalculator.get()) {
            try {
                if (SUCCEEDED(calc->put_Rok(2000)))
                    calc->PokazOkno();
            } catch (...) {
            }
        }
    });
    HelpPopupMenu_->addAction(QStringLiteral("Ustawa o podatku dochodowym od osób fizycznych"), this, [this] {
        showHelpPage(QStringLiteral("Ustawa o podatku dochodowym od osób fizycznych"), QStringLiteral("druki/updf.html"));
    });
    HelpPopupMenu_->addAction(QStringLiteral("Ustawa o zryczałtowanym podatku dochodowym"), this, [this] {
        showHelpPage(QStringLiteral("Ustawa o zryczałtowanym podatku dochodowym"), QStringLiteral("druki/ur.html"));
    });
    QAction* offices = HelpPopupMenu_->addAction(QStringLiteral("Urzędy skarbowe - adresy, numery rachunków"));
    offices->setObjectName(QStringLiteral("miUrzedy"));
    connect(offices, &QAction::triggered, this, [this] { TfrmUrzedySkarbowe::open(programDir_, this); });
    HelpPopupMenu_->addSeparator();
    HelpPopupMenu_->addAction(QStringLiteral("Formularze podatkowe w formacie PDF"), this,
                              [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(programDir_ + QStringLiteral("pdf"))); });
}

void TfrmZefo2000::showHelpPage(const QString& header, const QString& relativeFile)
{
    IQuarnHelpViewer* viewer = components_.HelpViewer.get();
    if (!viewer)
        return;
    // Every viewer call is checked; a failure ends the item with an error message.
    VARIANT_BOOL shown = VARIANT_FALSE;
    if (FAILED(viewer->put_Header(header)) || FAILED(viewer->put_FileName(programDir_ + relativeFile)) ||
        FAILED(viewer->ShowHelp(&shown)))
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Błąd wywołania okna pomocy."));
}

void TfrmZefo2000::showHelpMenu()
{
    HelpPopupMenu_->adjustSize();
    const QPoint below = btnHelp_->mapToGlobal(QPoint(btnHelp_->width() - HelpPopupMenu_->sizeHint().width(),
                                                      btnHelp_->height()));
    HelpPopupMenu_->popup(below);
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
    settingsToControls();
    openRegister();
    settingsToControls();
    repaint();
    if (catalogue_) {
        catalogue_->LoadFromIni(programDir_ + QStringLiteral("zefo_2000.ini"));
        catalogue_->setGrid(ListForms_);
        for (int row = 0; row < ListForms_->rowCount(); ++row) {
            if (QTableWidgetItem* first = ListForms_->item(row, 0)) {
                first->setText(QStringLiteral(" "));
                first->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
            }
            const TFormInfo* entry = catalogue_->selectedEntry(row);
            // Empty slots and hidden entries take no room in the list.
            ListForms_->setRowHidden(row, entry == nullptr);
            // A declaration whose module is not installed is shown, greyed.
            // Whether its module is installed is read from the registry once and kept with the row.
            const bool installed = entry && formInstalled(entry->FormClassId);
            if (QTableWidgetItem* name = ListForms_->item(row, 1))
                name->setData(kInstalledRole, installed);
            if (entry && !installed) {
                for (int column = 0; column < ListForms_->columnCount(); ++column)
                    if (QTableWidgetItem* item = ListForms_->item(row, column))
                        item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            }
        }
        ListForms_->setColumnWidth(1, ListForms_->viewport()->width() - ListForms_->columnWidth(0));
    }
    if (list()->topLevelItemCount() > 0) {
        GridForms_->setCurrentItem(GridForms_->topLevelItem(0));
        GridForms_->setFocus();
    }
    PageControl_->setCurrentIndex(AboutTab);
    tabChanged(AboutTab);
    resizeStep();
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
            setRegisterNote({});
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
        setRegisterNote(status == S_FALSE ? (local.isEmpty() ? QString() : local + QLatin1Char('\n')) + databaseReason()
                                          : local);
        break;
    }
}

QString TfrmZefo2000::registerNote() const
{
    return lbRegisterNote_->text();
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
    resizeStep();
    if (index == NewFormTab) {
        ListForms_->setFocus();
        ListForms_->setCurrentCell(0, 1);
        formSelected();
    } else if (index == RegisterTab) {
        list()->setFocus();
        if (!GridForms_->currentItem() && GridForms_->topLevelItemCount() > 0)
            GridForms_->setCurrentItem(GridForms_->topLevelItem(0));
    }
}

void TfrmZefo2000::resizeStep()
{
    const int rest = GridForms_->width() - 20 - GridForms_->columnWidth(0) - GridForms_->columnWidth(1);
    GridForms_->setColumnWidth(2, std::max(rest, 20));
}

void TfrmZefo2000::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeStep();
}

void TfrmZefo2000::formSelected()
{
    if (!catalogue_)
        return;
    const TFormInfo* entry = catalogue_->selectedEntry(ListForms_->currentRow());
    if (!entry)
        return;
    const std::optional<QString> page = infoPage(programDir_, *entry);
    TitlePanel_->setText(entry->FormTitle);
    const QTableWidgetItem* name = ListForms_->item(ListForms_->currentRow(), 1);
    const bool installed = name && name->data(kInstalledRole).toBool();
    btnNowyPit_->setEnabled(installed);
    if (!installed) {
        HTMLInfo_->clear();
        HTMLInfo_->setHtml(QString::fromUtf8("<p><b>%1</b></p><p>Moduł tego formularza nie jest zainstalowany. "
                                             "Formularza nie można jeszcze wypełnić.</p>")
                               .arg(entry->ListName.toHtmlEscaped()));
        return;
    }
    if (!page || !QFileInfo::exists(*page))
        return;
    HTMLInfo_->clear();
    HTMLInfo_->setSource(QUrl::fromLocalFile(*page));
}

void TfrmZefo2000::settingsToControls()
{
    const QSignalBlocker b1(EditKPRPath_), b2(EditDatabasePath_), b3(EditZefo99Path_);
    EditKPRPath_->setText(settings_.kprPath);
    rbKPRPL_Mazovia_->setChecked(settings_.kprMazovia);
    rbKPRPL_CP852_->setChecked(!settings_.kprMazovia);
    EditDatabasePath_->setText(settings_.databasePath);
    EditZefo99Path_->setText(settings_.zefo99Path);
    Default_Kraj_->setText(settings_.kraj);
    Default_Wojewodztwo_->setText(settings_.wojewodztwo);
    Default_Powiat_->setText(settings_.powiat);
    Default_Gmina_->setText(settings_.gmina);
    Default_Miasto_->setText(settings_.miasto);
    Default_Kod_->setText(settings_.kod);
    Default_Poczta_->setText(settings_.poczta);
    rbRegisterServer_->setChecked(settings_.registerStorage == 1);
    rbRegisterFolder_->setChecked(settings_.registerStorage != 1);
    for (QLineEdit* edit : {EditServerHost_, EditServerPort_, EditServerDatabase_, EditServerUser_})
        edit->setEnabled(settings_.registerStorage == 1);
    EditServerHost_->setText(settings_.serverHost);
    EditServerPort_->setText(QString::number(settings_.serverPort));
    EditServerDatabase_->setText(settings_.serverDatabase);
    EditServerUser_->setText(settings_.serverUser);
}

void TfrmZefo2000::controlsToSettings()
{
    settings_.kprPath = EditKPRPath_->text();
    settings_.kprMazovia = rbKPRPL_Mazovia_->isChecked();
    settings_.databasePath = EditDatabasePath_->text();
    settings_.zefo99Path = EditZefo99Path_->text();
    settings_.kraj = Default_Kraj_->text();
    settings_.wojewodztwo = Default_Wojewodztwo_->text();
    settings_.powiat = Default_Powiat_->text();
    settings_.gmina = Default_Gmina_->text();
    settings_.miasto = Default_Miasto_->text();
    settings_.kod = Default_Kod_->displayText();
    settings_.poczta = Default_Poczta_->text();
    settings_.registerStorage = rbRegisterServer_->isChecked() ? 1 : 0;
    settings_.serverHost = EditServerHost_->text().trimmed();
    bool portOk = false;
    const int port = EditServerPort_->text().toInt(&portOk);
    if (portOk && port > 0 && port <= 65535) // a port left empty keeps the one it had
        settings_.serverPort = port;
    settings_.serverDatabase = EditServerDatabase_->text().trimmed();
    settings_.serverUser = EditServerUser_->text().trimmed();
}

void TfrmZefo2000::saveStores()
{
    controlsToSettings();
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
    controlsToSettings();
    applySettings(settings_, ApplyScope::Importer, components_.MOVAX_Get.get(), nullptr);
}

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
    const int tab = PageControl_->currentIndex();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_F1) {
        showHelpMenu();
        return true;
    }
    if (tab == NewFormTab && enter) {
        newForm();
        return true;
    }
    if (tab == SettingsTab && enter) {
        focusNextChild();
        return true;
    }
    if (tab != RegisterTab)
        return false;
    if (key->key() == Qt::Key_H && key->modifiers() == Qt::ControlModifier) {
        toggleLock();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editForm();
        return true;
    case Qt::Key_Delete:
        deleteForm();
        return true;
    case Qt::Key_Insert:
        addRemark();
        return true;
    case Qt::Key_F5:
        correctForm();
        return true;
    case Qt::Key_F7:
        showArchiveMenu();
        return true;
    default:
        break;
    }
    const bool inList = receiver == GridForms_ || GridForms_->isAncestorOf(receiver);
    if (inList && !key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier)) {
        jumpToLetter(key->text().at(0));
        return true;
    }
    return false;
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
