#pragma once
// TfrmPorownanie, "Porównanie sposobów opodatkowania": what an annual return (PIT-36,
// PIT-37) costs under each way of taxation, one row per way (the tax due, to pay,
// refund and the difference to the cheapest) with the returns of a couple filing
// separately below it; the cheapest marked, the conditions the form cannot know and
// the notes of the selected way under the table. "Wybierz" (Enter, a double click)
// takes the selected way, "Zamknij" (Esc) nothing.
//
// Through the modal-question seam: type "taxationways", caption "Porównanie sposobów
// opodatkowania", items: the table's lines, text: the index of the way offered first;
// reply `index` the way taken (Cancel or -1: none).
//
// The form window's command: F11 "F11 Porównaj" on the toolbar and "Porównaj sposoby
// opodatkowania" in the help menu. Taking a way switches the form's choice (and the
// boxes the way sets) and recalculates; when the spouses then file separately, the
// user may ask for the spouse's own return to be started once this one is stored.

#include "forms/model/TaxationComparison.h"
#include "forms/window/DeclarationWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace quarn::forms {

class FormSite;

class TfrmPorownanie : public QDialog {
    Q_OBJECT

public:
    TfrmPorownanie(const TaxationComparison& comparison, QWidget* parent = nullptr);

    // The way of the selected row; -1 when none is selected.
    int selectedWay() const;
    QTableWidget* table() const { return table_; }

private:
    void showNotes();
    void fitSize();

    const TaxationComparison& comparison_;
    QTableWidget* table_ = nullptr;
    QLabel* notes_ = nullptr;
    QPushButton* choose_ = nullptr;
};

inline const QString kCompareWaysCaption = QStringLiteral("Porównanie sposobów opodatkowania");

// The way the user takes (an index into the comparison's ways); -1 for none.
int askTaxationWay(const TaxationComparison& comparison, QWidget* parent = nullptr);

// The toolbar command "F11 Porównaj" and the help menu's entry of the same command.
FormCommand compareWaysCommand();
FormCommand compareWaysMenuEntry();
// Runs the comparison in the form window when `name` is its command; false otherwise.
bool runCompareWaysCommand(FormSite& site, DeclarationWindow& window, const QString& name);

} // namespace quarn::forms
