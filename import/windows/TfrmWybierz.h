#pragma once
// The importer's chooser window: a grid of records with its header row, centred on the
// screen. Enter, F2, a double click and "Wybierz" confirm the current row; Esc and
// "Porzuć" cancel. The first row is current from the start, so confirming at once
// takes the first record.

#include "import/model/ImportUi.h"

#include <QDialog>

class QTableWidget;

namespace quarn::movax {

class TfrmWybierz : public QDialog {
public:
    explicit TfrmWybierz(const ChooserRequest& request, QWidget* parent = nullptr);
    ~TfrmWybierz() override;

    // The confirmed row, or -1.
    int run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* grid_ = nullptr;
    QString placementSection_;
};

} // namespace quarn::movax
