/*
 * Finds ledger entries by case-insensitive name. A name is accepted only if it is one plain name
 * without a drive colon. A match is then resolved through fileInFolder, so a link leading out of
 * the folder gives Refused.
 */
#include "LedgerFolder.h"

#include "platform/FolderFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quarn::ledger {

QString withDirectorySeparator(const QString& directory)
{
    // Only '/' is checked; for example, "C:/KPR" becomes "C:/KPR/", and "C:/KPR/" is returned
    // unchanged.
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

bool isSafeLedgerName(const QString& name)
{
    return isPlainFileName(name) && !name.contains(QLatin1Char(':'));
}

FoundEntry findLedgerEntry(const QString& folder, const QString& name, bool wantFolder)
{
    // An unsafe name or an empty folder is refused before the disk is read.
    if (!isSafeLedgerName(name) || folder.isEmpty())
        return {FoundEntry::Refused, {}};
    const QDir dir(folder);
    QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::NoSort);
    // With sorting, the first of two names that differ only in case wins in code-unit order; for
    // example, "FIRMA.INI" comes before "firma.ini".
    std::sort(entries.begin(), entries.end());
    const auto match = std::find_if(entries.cbegin(), entries.cend(), [&](const QString& entry) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            return false;
        const QFileInfo info(dir.filePath(entry));
        // An entry with the right name but of the wrong kind, such as a folder when a file is
        // wanted, is passed over.
        return wantFolder ? info.isDir() : info.isFile();
    });
    if (match == entries.cend())
        return {FoundEntry::Missing, dir.filePath(name)};
    // Followed links must stay inside the folder.
    const std::optional<QString> inside = fileInFolder(folder, *match);
    if (!inside)
        return {FoundEntry::Refused, {}};
    return {FoundEntry::Found, *inside};
}

} // namespace quarn::ledger
