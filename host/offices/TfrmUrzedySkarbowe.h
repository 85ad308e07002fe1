#pragma once
// "Urzędy Skarbowe": the tax office directory, read-only, grouped by voivodeship. Each
// group is a top-level row with its offices beneath; every group starts collapsed, and
// Enter or a double-click on a group's row opens or closes it. Cells may hold simple HTML.

#include "host/offices/OfficeDirectory.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quarn::host {

class TfrmUrzedySkarbowe : public QDialog {
public:
    explicit TfrmUrzedySkarbowe(QWidget* parent = nullptr);

    // Fills the list; an empty directory gives an empty list.
    void setDirectory(const OfficeDirectory& directory);
    QTreeWidget* list() const { return Lista_; }
    // The search box above the list: as one types, only the offices whose lines hold
    // every word typed are shown (letters without regard to case or Polish marks), in
    // their voivodeships, opened; a voivodeship's name shows all its offices. Empty:
    // the whole list, every group closed.
    QLineEdit* searchBox() const { return edSzukaj_; }
    void applySearch();

    // The help menu's item: the wait window while the file loads, then the window,
    // modal. A file that cannot be read is reported and the list stays empty.
    static void open(const QString& programDir, QWidget* parent);
    // From a form's tax office box: the window opened for a choice, its search box
    // holding `typed`; Enter or a double-click on an office chooses it. The office's
    // name, empty when the user left without choosing. Tests answer the question
    // "wyborurzedu" with the office's name (or Cancel) instead of the window.
    static QString choose(const QString& programDir, const QString& typed, QWidget* parent);

    // Choosing: Enter or a double-click on an office closes the window with it.
    void setChoosing(bool choosing) { choosing_ = choosing; }
    // The office's name on the current row (an office's own line or a continuation
    // line of it); empty on a voivodeship's row.
    QString currentOffice() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumns();

    QPushButton* btnKoniec_ = nullptr;
    QLineEdit* edSzukaj_ = nullptr;
    QTreeWidget* Lista_ = nullptr;
    bool placed_ = false;
    bool choosing_ = false;
    QString chosen_;
};

} // namespace quarn::host
