/*
 * Checks that a name is a bare file name, then resolves it in a folder. A name whose existing file
 * or link leads outside the folder is refused.
 */
#include "FolderFile.h"

#include "Paths.h"

#include <QDir>
#include <QFileInfo>

namespace quarn {

bool isPlainFileName(const QString& name)
{
    // ".." is refused anywhere in the name, even inside a longer one such as "a..b".
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) &&
           !name.contains(QChar(u'\0'));
}

std::optional<QString> fileInFolder(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name) || folder.isEmpty())
        return std::nullopt;
    const QDir dir(folder);
    const QString path = dir.absoluteFilePath(name);
    const QFileInfo info(path);
    // isSymLink catches a dangling link: its canonical path is empty, so it is refused. A name
    // with no file behind it skips the check and is returned.
    if (info.exists() || info.isSymLink()) {
        // A link may point anywhere: the file it leads to must lie in the folder too.
        const QString target = info.canonicalFilePath();
        const QString root = QFileInfo(dir.absolutePath()).canonicalFilePath();
        // The root gets a trailing slash, so a sibling folder such as "/data2" does not pass as
        // lying inside "/data".
        if (target.isEmpty() || root.isEmpty() || !target.startsWith(withTrailingSlash(root)))
            return std::nullopt;
    }
    return path;
}

} // namespace quarn
