#pragma once
// The main window of the program: the about page, the catalogue of declaration types,
// the register of filled forms and the settings, with the shared components it creates
// at start and releases, logged, when it goes.

#include "host/FormList.h"
#include "host/Settings.h"
#include "host/components/SharedComponents.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace quarn::host {

class HostCallback;

class TfrmZefo2000 : public QWidget {
public:
    // programDir: where the catalogue, help pages and, while it is writable, the
    // defaults, the close log and the data folder lie.
    TfrmZefo2000(const QStringList& parameters, const QString& programDir);
    ~TfrmZefo2000() override;

    // The tabs in order.
    enum Tab { AboutTab, NewFormTab, RegisterTab, SettingsTab };

    SharedComponents& components() { return components_; }
    TFormList* catalogue() { return catalogue_.get(); }
    const Settings& settings() const { return settings_; }
    const SettingsStores& stores() const { return stores_; }
    QTabWidget* tabs() const { return PageControl_; }
    QTableWidget* listForms() const { return ListForms_; }
    // The register list, with every entry the database has reported so far.
    QTreeWidget* gridForms() { return list(); }
    QMenu* helpMenu() const { return HelpPopupMenu_; }
    // The archive menu of the register tab (" Archiwizacja", F7).
    QMenu* archiveMenu() const { return PopupMenuArchiwizacja_; }
    QLabel* titlePanel() const { return TitlePanel_; }
    QTextBrowser* htmlInfo() const { return HTMLInfo_; }
    // The status line under the tabs, hidden while it has nothing to say.
    QLabel* statusLine() const { return lbStatus_; }
    void showStatus(const QString& text);
    // Where the program writes beside itself (see writableDir).
    const QString& writeDir() const { return writeDir_; }

    // Commands of the catalogue and the register.
    void newForm();
    void editForm();
    void correctForm();
    void deleteForm();
    void addRemark();
    void toggleLock();
    void jumpToLetter(QChar c);
    bool accessCheck();

    // Commands of the archive menu: the data folder packed into a cabinet in a folder
    // the user picks, restored from one (after a backup beside the program), and a
    // folder shown in the system's file browser.
    void archiveData();
    void restoreData();
    void viewFolder();

    // Callbacks of the forms database.
    void clearList();
    void addItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                 const QString& remark, const QString& lock);
    void deleteItem(const QString& id);
    void updateItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                    const QString& remark, const QString& lock);
    // An entry of the list open at other seats ("jan@biuro-2"), after a listing.
    void markOpened(const QString& id, const QString& seats);

    // When another program has changed the register, lists it again, keeping the
    // selection; false when the selected entry is gone (the selection is then empty).
    bool refreshRegister();
    // The note under the register list ("tylko do odczytu" and why), empty when none.
    QString registerNote() const;

    // The fixed access password is kept scrambled; this compares a typed one.
    static bool passwordMatches(const QString& typed);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopBar();
    void buildAboutTab();
    void buildNewFormTab();
    void buildRegisterTab();
    void buildSettingsTab();
    void buildHelpMenu();
    void buildArchiveMenu(QPushButton* button);
    void showArchiveMenu();
    QString pickArchiveFolder(const QString& title);
    void firstShow();
    void openRegister();
    QString databaseReason() const;
    void reportDatabaseFailure(const QString& message);
    bool selectionStillStored();
    QTreeWidgetItem* itemById(const QString& id);
    bool storeForm(IQuarnDruk* form, const QString& id = {});
    QString openedElsewhere(const QString& id);
    bool openedElsewhereAccepted(const QString& id);
    bool loadForm(const QString& id, IQuarnDruk* form);
    void tabChanged(int index);
    void resizeStep();
    void formSelected();
    void showHelpMenu();
    void showHelpPage(const QString& header, const QString& relativeFile);
    void settingsToControls();
    void controlsToSettings();
    void saveStores();
    void applyImporter();
    bool handleKey(QKeyEvent* key, QWidget* receiver);
    QTreeWidgetItem* selectedItem();
    QTreeWidget* list();
    void flushList();
    void setItemRemark(const QString& id, const QString& remark);
    void setItemLock(const QString& id, const QString& lock);
    void shutdown();

    QString programDir_;
    // Where the program writes beside itself: programDir_, or the user's data folder
    // when the program's folder is read-only.
    QString writeDir_;
    SettingsStores stores_;
    Settings settings_;
    SharedComponents components_;
    std::unique_ptr<TFormList> catalogue_;
    ComPtr<HostCallback> callback_;
    bool shown_ = false;
    bool shutDown_ = false;
    int lastTab_ = AboutTab;

    QTabWidget* PageControl_ = nullptr;
    QPushButton* btnExit_ = nullptr;
    QPushButton* btnHelp_ = nullptr;
    QMenu* HelpPopupMenu_ = nullptr;
    QPushButton* btnArchiwizacja_ = nullptr;
    QMenu* PopupMenuArchiwizacja_ = nullptr;
    QLabel* lbWersja_ = nullptr;
    QLabel* lbStatus_ = nullptr;
    QTableWidget* ListForms_ = nullptr;
    QPushButton* btnNowyPit_ = nullptr;
    QLabel* TitlePanel_ = nullptr;
    QTextBrowser* HTMLInfo_ = nullptr;
    QTreeWidget* GridForms_ = nullptr;
    QLabel* lbRegisterNote_ = nullptr;
    // Entries reported by the database and not yet put into the list: they go in at
    // once, after the listing, so a long listing lays the list out only once.
    QList<QTreeWidgetItem*> pendingItems_;
    bool flushQueued_ = false;
    // The entry selected when the database began listing again, selected again after.
    std::optional<QString> keptSelection_;
    QLineEdit* EditKPRPath_ = nullptr;
    QRadioButton* rbKPRPL_Mazovia_ = nullptr;
    QRadioButton* rbKPRPL_CP852_ = nullptr;
    QLineEdit* EditDatabasePath_ = nullptr;
    QLineEdit* EditZefo99Path_ = nullptr;
    QLineEdit* Default_Kraj_ = nullptr;
    QLineEdit* Default_Wojewodztwo_ = nullptr;
    QLineEdit* Default_Powiat_ = nullptr;
    QLineEdit* Default_Gmina_ = nullptr;
    QLineEdit* Default_Miasto_ = nullptr;
    QLineEdit* Default_Kod_ = nullptr;
    QLineEdit* Default_Poczta_ = nullptr;

    // The register's storage on the settings tab: the data folder's file or a server.
    void buildRegisterStorageGroup(QWidget* page, QVBoxLayout* tab);
    void setRegisterNote(const QString& note);
    QRadioButton* rbRegisterFolder_ = nullptr;
    QRadioButton* rbRegisterServer_ = nullptr;
    QLineEdit* EditServerHost_ = nullptr;
    QLineEdit* EditServerPort_ = nullptr;
    QLineEdit* EditServerDatabase_ = nullptr;
    QLineEdit* EditServerUser_ = nullptr;
    // The settings page, scrolled when the screen is too small for it.
    void fitToScreen();
    QScrollArea* settingsScroll_ = nullptr;
};

} // namespace quarn::host
