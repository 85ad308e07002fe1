#pragma once
// The importer's modal windows as its steps see them: a chooser listing records, the
// list question and the error box. The component shows real windows (through the
// dialog seam, so tests answer them); the steps never touch a widget.

#include <QList>
#include <QString>
#include <QStringList>

namespace quarn::movax {

struct ChooserRequest {
    QString windowClass;  // e.g. "TfrmWybierzFirmeKPR"
    QString caption;      // "Wybierz firmę MOVAX..."
    QStringList headers;  // grid header texts
    QList<QStringList> rows;
    QString placementSection; // "druki.ini" section for position and size; empty: none
    bool stayOnTop = false;
};

class ImportUi {
public:
    virtual ~ImportUi() = default;
    // The confirmed row (0 = first), or -1 when cancelled. Called with at least one row.
    virtual int choose(const ChooserRequest& request) = 0;
    // The chosen item (0 = first), or -1; no items: -1 without a window.
    virtual int askChoice(const QString& title, const QStringList& items, int defaultIndex) = 0;
    virtual void showError(const QString& text) = 0;
};

} // namespace quarn::movax
