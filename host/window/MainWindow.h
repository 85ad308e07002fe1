#pragma once
// The main window of the program: the top bar (Koniec, F1 Informacje and its HelpMenu),
// the four tabs, each page a class of its own (AboutPage, NewFormPage, RegisterPage,
// SettingsPage), and the status line; with the shared components it creates at start
// and releases, logged, when it goes. The window sees every key first and hands it to
// the page in front. Its commands on the register are in RegisterCommands.cpp, those
// of the archive menu in ArchiveCommands.cpp.

#include "host/FormList.h"
#include "host/Settings.h"
#include "host/components/SharedComponents.h"
#include "host/recovery/RecoveryStore.h"

#include "platform/FolderHold.h"

#include <QWidget>

struct IQuarnPrintManagerFiles;

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace quarn::host {

class FormRecovery;
class HelpMenu;
class HostCallback;
class NewFormPage;
class RegisterPage;
class SettingsPage;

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
    QTableWidget* listForms() const;
    // The register list, with every entry the database has reported so far.
    QTreeWidget* gridForms();
    // The register tab's page: the list, its search box and the database's reports.
    RegisterPage* registerPage() const { return registerPage_; }
    QMenu* helpMenu() const;
    // The archive menu of the register tab (" Archiwizacja", F7).
    QMenu* archiveMenu() const;
    QLabel* titlePanel() const;
    QTextBrowser* htmlInfo() const;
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

    // Commands on all the entries chosen in the register list (BatchCommands.cpp): each
    // one's PDF printout or Values into a folder the user picks, one file per entry
    // named by form and taxpayer, or all deleted after one question. A progress window
    // with "Przerwij" follows a run; what was done before it stays done and is reported.
    void saveChosenAsPdf();
    // "Zaznaczone" → print: one print dialog, then each chosen return printed whole.
    void printChosen();
    void exportChosenValues();
    void deleteChosen();

    // The copies of forms a crash or a kill left in the data folder, each offered:
    // "Przywróć niezapisany formularz" opens it again, or it is dropped or left for
    // later. Runs by itself once the window is shown and the register is open.
    void offerRecoveryCopies();

    // Commands of the archive menu: the data folder packed into a cabinet in a folder
    // the user picks, restored from one (after a backup beside the program), and a
    // folder shown in the system's file browser.
    void archiveData();
    void restoreData();
    void viewFolder();

    // Callbacks of the forms database, passed to the register list.
    void clearList();
    void addItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                 const QString& remark, const QString& lock);
    void deleteItem(const QString& id);
    void updateItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                    const QString& remark, const QString& lock);
    // An entry of the list open at other seats ("jan@biuro-2"), after a listing.
    void markOpened(const QString& id, const QString& seats);
    void itemDetails(const QString& id, const QStringList& details);
    // The register file read through in the background after the window came up: a
    // damaged one is told to the user.
    void registerChecked(bool whole, const QString& reason);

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
    QString pickArchiveFolder(const QString& title);
    void firstShow();
    void openRegister();
    void keepDataPrivate();
    bool registerOnServer();
    void finishCutRestore();
    QString databaseReason() const;
    void reportDatabaseFailure(const QString& message);
    bool selectionStillStored();
    // What became of a confirmed form: stored; not to be stored (the user's answer, or
    // no database); not stored though confirmed; or back to the form to try again.
    enum class StoreOutcome { Stored, Declined, NotStored, BackToForm };
    StoreOutcome storeForm(IQuarnDruk* form, const QString& id = {});
    // Runs the form (NewExecute when fresh, else Execute) until it is stored or left,
    // its services and its recovery copy's sink handed before every run; the copy goes
    // when the form is stored or abandoned. id: the entry it replaces, empty for a new
    // one. The last run's result in *result, whether it went into the register in
    // *stored; a failure of the form object's call is returned.
    HRESULT runForm(IQuarnDruk* form, const QString& id, bool fresh, FormRecovery* recovery, bool unsaved,
                    int* result, bool* stored = nullptr);
    // The spouse's own return the user asked for in the form just stored (a couple
    // filing separately): the form filled with it, run, and stored as a new entry.
    void startSpouseReturn(IQuarnDruk* form);
    // A new recovery copy for a run of the form; none before the register is open.
    ComPtr<FormRecovery> newRecovery(IQuarnDruk* form, const QString& id);
    void restoreCopy(RecoveryStore::Found found);
    bool accessCheckOf(const QTreeWidgetItem* item);
    // The chosen entries printed one by one, each whole, with the print manager's
    // printouts for many entries: `begin` (with how many) before the first, false to do
    // nothing; `print` for each, attached, with its name ("PIT-37 KOWALSKI JAN"), false
    // with why; `summary` of how many of how many were done, for the report. Each entry
    // printed is marked printed in the register.
    void printChosenWith(const QString& title, const std::function<bool(IQuarnPrintManagerFiles*, int)>& begin,
                         const std::function<bool(IQuarnPrintManagerFiles*, const QString&, QString*)>& print,
                         const std::function<QString(int, int)>& summary);
    QString openedElsewhere(const QString& id);
    bool openedElsewhereAccepted(const QString& id);
    bool loadForm(const QString& id, IQuarnDruk* form);
    void tabChanged(int index);
    void saveStores();
    void applyImporter();
    bool handleKey(QKeyEvent* key, QWidget* receiver);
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
    std::unique_ptr<FolderHold> dataFolderHold_;
    // The copies of the forms being filled, in the data folder of this run.
    std::unique_ptr<RecoveryStore> recovery_;
    ComPtr<HostCallback> callback_;
    bool shown_ = false;
    bool shutDown_ = false;
    int lastTab_ = AboutTab;
    // The folder last chosen for the files of chosen entries, offered first next time.
    QString batchFolder_;

    QPushButton* btnExit_ = nullptr;
    QPushButton* btnHelp_ = nullptr;
    HelpMenu* HelpPopupMenu_ = nullptr;
    QTabWidget* PageControl_ = nullptr;
    NewFormPage* newFormPage_ = nullptr;
    RegisterPage* registerPage_ = nullptr;
    SettingsPage* settingsPage_ = nullptr;
    QLabel* lbStatus_ = nullptr;
};

} // namespace quarn::host
