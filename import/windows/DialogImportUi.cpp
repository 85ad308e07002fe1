/*
 * Answers each importer question either from a script or through a real window. Each method first
 * hands a request to dialogs::ask. When that returns a reply, the reply is turned into the result.
 * When it returns none, the matching window is built and run. Scripted indexes are checked against
 * the row or item count, so an index outside the list counts as cancelled.
 */
#include "DialogImportUi.h"

#include "TfrmAskChoice.h"
#include "TfrmGetRyczalt.h"
#include "TfrmWskaznik.h"
#include "TfrmWybierz.h"

#include "platform/Dialogs.h"

#include <algorithm>

namespace quarn::movax {
namespace {

// Cancel, a negative index or one at or past count gives -1, as a cancelled window would; for
// example, with 3 rows, index 3 gives -1.
int scriptedIndex(const dialogs::Reply& reply, qsizetype count)
{
    if (reply.answer == dialogs::Answer::Cancel || reply.index < 0 || reply.index >= count)
        return -1;
    return reply.index;
}

// Example: rate 8.5, column 7 and attribute "A" give "8.50<tab>7<tab>A", since the rate always has
// two decimals.
QString settingLine(const FlatRateSetting& s)
{
    return QString::number(s.rate, 'f', 2) + QLatin1Char('\t') + QString::number(s.column) + QLatin1Char('\t') +
           s.attribute;
}

// A scripted row: "rate<tab>column<tab>attribute", the rate with a point or a comma,
// kept within the dialog's limits.
FlatRateSetting parseSettingLine(const QString& line, const FlatRateSetting& initial)
{
    // Missing cells read as empty. An unparsable or missing rate or column keeps the initial
    // value, but a missing third cell empties the attribute.
    const QStringList cells = line.split(QLatin1Char('\t'));
    FlatRateSetting s = initial;
    bool ok = false;
    if (const double rate = QString(cells.value(0)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok); ok)
        s.rate = std::clamp(rate, 0.0, 100.0);
    if (const int column = cells.value(1).toInt(&ok); ok)
        s.column = std::clamp(column, 0, 17);
    s.attribute = cells.value(2).left(2);
    return s;
}

// The progress window as a script answers it: "Porzuć" at one step, or never.
class ScriptedProgress final : public ImportProgress {
public:
    explicit ScriptedProgress(int cancelAt) : cancelAt_(cancelAt) {}
    // Steps count from 1. With cancelAt 3, steps 1 and 2 return true, step 3 returns false and
    // step 4 returns true again. A cancelAt of 0 is never reached.
    bool step(const QString&) override { return ++steps_ != cancelAt_; }

private:
    int cancelAt_;
    int steps_ = 0;
};

} // namespace

std::optional<FlatRateSettings> DialogImportUi::askFlatRates(const FlatRateSettings& initial)
{
    dialogs::Request asked{QStringLiteral("TfrmGetRyczalt"), QStringLiteral("Określ stawki ryczałtu w MOVAX..."), {},
                           dialogs::Kind::Information, {}};
    for (const FlatRateSetting& s : initial)
        asked.items.append(settingLine(s));
    // A reply means a script answered, so the real dialog is not shown.
    if (const std::optional<dialogs::Reply> reply = dialogs::ask(asked)) {
        if (reply->answer == dialogs::Answer::Cancel)
            return std::nullopt;
        FlatRateSettings settings = initial;
        // Only rows present both in the settings and among the reply lines are replaced. Extra
        // lines are ignored, and rows without a line keep their initial values, so a reply with no
        // lines returns the initial settings.
        for (std::size_t k = 0; k < settings.size() && k < static_cast<std::size_t>(reply->lines.size()); ++k)
            settings[k] = parseSettingLine(reply->lines[static_cast<qsizetype>(k)], initial[k]);
        return settings;
    }
    TfrmGetRyczalt window(initial);
    return window.run();
}

std::unique_ptr<ImportProgress> DialogImportUi::openProgress(const QString& caption, const QString& text, int steps)
{
    const dialogs::Request asked{QStringLiteral("TfrmWskaznik"), caption, text, dialogs::Kind::Information, {}};
    if (const std::optional<dialogs::Reply> reply = dialogs::ask(asked))
        return std::make_unique<ScriptedProgress>(
            reply->answer == dialogs::Answer::Cancel ? std::max(1, reply->index) : 0);
    return std::make_unique<TfrmWskaznik>(caption, text, steps);
}

int DialogImportUi::choose(const ChooserRequest& request)
{
    // With no rows, the result is -1 and neither a script nor a window is asked.
    if (request.rows.isEmpty())
        return -1;
    dialogs::Request asked{request.windowClass, request.caption, {}, dialogs::Kind::Information, {}};
    for (const QStringList& row : request.rows)
        asked.items.append(row.join(QLatin1Char('\t')));
    if (const std::optional<dialogs::Reply> reply = dialogs::ask(asked))
        return scriptedIndex(*reply, request.rows.size());
    TfrmWybierz window(request);
    return window.run();
}

int DialogImportUi::askChoice(const QString& title, const QStringList& items, int defaultIndex)
{
    if (items.isEmpty())
        return -1;
    // The default index travels as the request's text; a scripted reply's own index decides the
    // answer.
    const dialogs::Request asked{QStringLiteral("AskChoice"), title, QString::number(defaultIndex),
                                 dialogs::Kind::Information, items};
    if (const std::optional<dialogs::Reply> reply = dialogs::ask(asked))
        return scriptedIndex(*reply, items.size());
    TfrmAskChoice window(title, items, defaultIndex);
    return window.run();
}

void DialogImportUi::showError(const QString& text)
{
    dialogs::message(dialogs::Kind::Error, text);
}

void DialogImportUi::showWarning(const QString& text)
{
    dialogs::message(dialogs::Kind::Warning, text);
}

} // namespace quarn::movax
