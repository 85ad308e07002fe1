#pragma once
// The flat-rate dialog "Określ stawki ryczałtu w MOVAX...": three rows of rate (0 to
// 100 %), ledger column (0 to 17) and attribute (two characters). Enter moves to the
// next control, F2 confirms, Esc cancels; the first rate has the focus.

#include "import/model/ImportUi.h"

#include <QDialog>

#include <optional>

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace quarn::movax {

class TfrmGetRyczalt : public QDialog {
public:
    explicit TfrmGetRyczalt(const FlatRateSettings& initial, QWidget* parent = nullptr);

    FlatRateSettings settings() const;
    std::optional<FlatRateSettings> run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QDoubleSpinBox*, 3> stawka_{};
    std::array<QSpinBox*, 3> kol_{};
    std::array<QLineEdit*, 3> atr_{};
};

} // namespace quarn::movax
