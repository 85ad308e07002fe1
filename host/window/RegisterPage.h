#pragma once
// The tab "2 Kartoteka PIT-ów": the register of filled forms as the forms database
// reports it, the buttons of its commands, the archive menu (F7) and the note under the
// list when the register is read-only. The commands themselves are the main window's
// (RegisterCommands.cpp, ArchiveCommands.cpp); this page runs them on its buttons and keys.

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quarn::host {

class TfrmZefo2000;

class RegisterPage : public QWidget {
public:
    // The list's columns; the identifier and the lock marker are hidden, and where else
    // an entry is open is shown only while one is.
    // The details the register keeps beside them follow (times as the user reads them,
    // the stored ones in the item's data for ordering).
    enum Column {
        ColTaxpayer, ColForm, ColRemark, ColIdentifier, ColLock, ColOpenedAt,
        ColNip, ColTaxOffice, ColCreated, ColChanged, ColPrinted, ColCorrectionOf, ColumnCount
    };

    explicit RegisterPage(TfrmZefo2000& window);
    ~RegisterPage() override;

    // The list, with every entry the database has reported so far.
    QTreeWidget* list();
    // The current entry when it is selected, else none.
    QTreeWidgetItem* selectedItem();
    QTreeWidgetItem* itemById(const QString& id);
    // The entries chosen at once (Shift and Ctrl with the mouse or the arrows), shown
    // ones only, in the list's order; the keys of the list act on the current entry alone.
    QList<QTreeWidgetItem*> chosenItems();
    QMenu* archiveMenu() const { return PopupMenuArchiwizacja_; }
    // The menu of the button "Zaznaczone": what is done with all the chosen entries.
    QMenu* chosenMenu() const { return PopupMenuZaznaczone_; }

    // The database's reports.
    void clearList();
    void addItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                 const QString& remark, const QString& lock);
    void deleteItem(const QString& id);
    void updateItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                    const QString& remark, const QString& lock);
    void markOpened(const QString& id, const QString& seats);
    // NIP, tax office, created, changed, printed, correction of, as the register gives them.
    void setDetails(const QString& id, const QStringList& details);
    // The search box above the list: the list shows only the entries that match what
    // is typed there (taxpayer, NIP, remark, form; case and Polish diacritics ignored).
    QLineEdit* searchBox() const { return edSzukaj_; }
    void applySearch();
    // The column the list is ordered by and the direction; -1: the register's order.
    void sortBy(int column, Qt::SortOrder order);
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;
    // A column by the name `zefo register list --sort` takes and the settings keep;
    // empty, or -1, for a column that has none.
    static QString columnName(int column);
    static int columnNamed(const QString& name);
    // Called when the user has chosen another order by clicking a header.
    void onSortChanged(std::function<void(int, Qt::SortOrder)> changed) { sortChanged_ = std::move(changed); }

    void jumpToLetter(QChar c);
    // The note under the list ("tylko do odczytu" and why), hidden when empty.
    void setNote(const QString& note);
    QString note() const;

    // The remark takes the width the taxpayer and the form leave.
    void fitColumns();
    // The window's first showing: the first entry, if any, is chosen and focused.
    void selectFirst();
    // The tab has come to the front: the list is focused, with an entry chosen.
    void entered();
    // A key of the window while this tab is in front; receiver: the widget it was meant
    // for. True when it was taken.
    bool handleKey(QKeyEvent* key, QWidget* receiver);

private:
    void buildArchiveMenu(QPushButton* button);
    void buildChosenMenu(QPushButton* button);
    void showArchiveMenu();
    void flushList();

    TfrmZefo2000& window_;
    QTreeWidget* GridForms_ = nullptr;
    QLineEdit* edSzukaj_ = nullptr;
    std::function<void(int, Qt::SortOrder)> sortChanged_;
    bool matches(const QTreeWidgetItem* item) const;
    QLabel* lbRegisterNote_ = nullptr;
    QPushButton* btnArchiwizacja_ = nullptr;
    QMenu* PopupMenuArchiwizacja_ = nullptr;
    QPushButton* btnZaznaczone_ = nullptr;
    QMenu* PopupMenuZaznaczone_ = nullptr;
    // Entries reported by the database and not yet put into the list: they go in at
    // once, after the listing, so a long listing lays the list out only once.
    QList<QTreeWidgetItem*> pendingItems_;
    bool flushQueued_ = false;
    // The entry selected when the database began listing again, selected again after.
    std::optional<QString> keptSelection_;
};

} // namespace quarn::host
