#include "DialogImportUi.h"

#include "TfrmAskChoice.h"
#include "TfrmWybierz.h"

#include "platform/Dialogs.h"

namespace quarn::movax {
namespace {

int scriptedIndex(const dialogs::Reply& reply, qsizetype count)
{
    if (reply.answer == dialogs::Answer::Cancel || reply.index < 0 || reply.index >= count)
        return -1;
    return reply.index;
}

} // namespace

int DialogImportUi::choose(const ChooserRequest& request)
{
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

} // namespace quarn::movax
