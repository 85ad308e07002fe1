/*
 * Collects the close log's lines in memory and writes them in one go on close, as Latin-1 with CR
 * LF endings. The constructor deletes the old log, or keeps its lines when it cannot be deleted.
 */
#include "CloseLog.h"

#include "platform/RegionalSettings.h"
#include "platform/WholeFile.h"

#include <QDateTime>
#include <QFile>

namespace quarn::host {

CloseLog::CloseLog(QString fileName) : fileName_(std::move(fileName))
{
    QFile old(fileName_);
    // The old file is read only when removing it failed; a file that is removed, or cannot be
    // opened, starts an empty log.
    if (old.exists() && !old.remove() && old.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromLatin1(old.readAll());
        lines_ = text.split(QStringLiteral("\r\n"));
        if (!lines_.isEmpty() && lines_.last().isEmpty())
            lines_.removeLast();
    }
}

void CloseLog::add(const QString& line)
{
    lines_.append(line);
}

bool CloseLog::close()
{
    // A second close writes nothing and returns true.
    if (closed_)
        return true;
    closed_ = true;
    const RegionalSettings& rs = RegionalSettings::current();
    const QDateTime now = QDateTime::currentDateTime();
    lines_.append(QStringLiteral("END: ") + rs.formatDate(now.date()) + QLatin1Char(' ') + rs.formatTime(now.time()) +
                  QStringLiteral(" ---------------------- "));
    lines_.append(QString());
    QString text;
    for (const QString& l : std::as_const(lines_))
        text += l + QStringLiteral("\r\n");
    return writeFileWhole(fileName_, text.toLatin1());
}

} // namespace quarn::host
