#pragma once
// TfrmSumator, the adder "Sumator": a grid of amounts with descriptions whose sum
// becomes a box's value, the rows kept as the box's comment.

#include "forms/model/AdderList.h"

#include <QDialog>

class QLabel;
class QTableWidget;
class QToolButton;

namespace quarn::forms {

class AdderGrid;

class TfrmSumator : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSumator(QWidget* parent = nullptr);
    ~TfrmSumator() override;

    // Loads the rows, shows the window modally; true when accepted.
    bool run(double& amount, QString& listText);

    AdderList& list() { return list_; }
    QTableWidget* grid() const;
    QLabel* sumLabel() const { return sum_; }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void fillGrid();
    void cellEdited(int row, int column);
    void showSum();
    void leaveEditing();

    AdderList list_;
    AdderGrid* grid_ = nullptr;
    QLabel* sum_ = nullptr;
    bool filling_ = false;
    bool placed_ = false; // the stored placement was taken
};

} // namespace quarn::forms
