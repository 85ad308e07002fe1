#pragma once
// The importer's windows through the dialog seam: a script, when installed, answers
// each chooser (request type: the window's class, items: the rows with their cells
// joined by a tab; reply index: the row, Cancel: cancelled), each list question
// (type "AskChoice", text: the default index), each error box, the flat-rate dialog
// (type "TfrmGetRyczalt", items: the initial rows as "rate<tab>column<tab>attribute";
// reply lines: the rows confirmed, none: the initial ones; Cancel: cancelled) and the
// progress window (type "TfrmWskaznik", asked once when it opens; reply Cancel with
// index n: "Porzuć" pressed at step n, from 1); otherwise the real windows are shown.

#include "import/model/ImportUi.h"

namespace quarn::movax {

class DialogImportUi final : public ImportUi {
public:
    int choose(const ChooserRequest& request) override;
    int askChoice(const QString& title, const QStringList& items, int defaultIndex) override;
    void showError(const QString& text) override;
    void showWarning(const QString& text) override;
    std::optional<FlatRateSettings> askFlatRates(const FlatRateSettings& initial) override;
    std::unique_ptr<ImportProgress> openProgress(const QString& caption, const QString& text, int steps) override;
};

} // namespace quarn::movax
