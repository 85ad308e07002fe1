#pragma once
// The importer's modal windows as its steps see them: a chooser listing records, the
// list question and the error box. The component shows real windows (through the
// dialog seam, so tests answer them); the steps never touch a widget.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace quarn::movax {

struct ChooserRequest {
    QString windowClass;  // e.g. "TfrmWybierzFirmeKPR"
    QString caption;      // "Wybierz firmę MOVAX..."
    QStringList headers;  // grid header texts
    QList<QStringList> rows;
    QString placementSection; // "druki.ini" section for position and size; empty: none
    bool stayOnTop = false;
};

// One row of the flat-rate dialog: the rate in percent, the ledger column that carries
// revenue at that rate (0: none) and an attribute that no rule uses.
struct FlatRateSetting {
    double rate = 0;
    int column = 0;
    QString attribute;
};
using FlatRateSettings = std::array<FlatRateSetting, 3>;

// The progress window of a long reading: shown while it lives.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // One step done, the text saying what is read now; false when the user cancelled.
    virtual bool step(const QString& text) = 0;
};

class ImportUi {
public:
    virtual ~ImportUi() = default;
    // The confirmed row (0 = first), or -1 when cancelled. Called with at least one row.
    virtual int choose(const ChooserRequest& request) = 0;
    // The chosen item (0 = first), or -1; no items: -1 without a window.
    virtual int askChoice(const QString& title, const QStringList& items, int defaultIndex) = 0;
    virtual void showError(const QString& text) = 0;
    // What the import could not take, after it went through.
    virtual void showWarning(const QString& text) = 0;
    // The flat-rate dialog, started with the given settings; none when cancelled.
    virtual std::optional<FlatRateSettings> askFlatRates(const FlatRateSettings& initial) = 0;
    // Opens the progress window ("Sumowanie dokumentów...") with its text and steps.
    virtual std::unique_ptr<ImportProgress> openProgress(const QString& caption, const QString& text, int steps) = 0;
};

} // namespace quarn::movax
