#pragma once
// The importer's windows through the dialog seam: a script, when installed, answers
// each chooser (request type: the window's class, items: the rows with their cells
// joined by a tab; reply index: the row, Cancel: cancelled), each list question
// (type "AskChoice", text: the default index) and each error box; otherwise the real
// windows are shown.

#include "import/model/ImportUi.h"

namespace quarn::movax {

class DialogImportUi final : public ImportUi {
public:
    int choose(const ChooserRequest& request) override;
    int askChoice(const QString& title, const QStringList& items, int defaultIndex) override;
    void showError(const QString& text) override;
};

} // namespace quarn::movax
