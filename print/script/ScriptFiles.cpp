/*
 * Turns file names from scripts into paths on a case-sensitive file system. Backslashes become
 * slashes, and an exact spelling is used when it exists. Otherwise each path part is looked up in
 * its directory listing without regard to case. resolveFile tries the base directory before the
 * current one; resolveFileInFolder accepts only plain names within one folder.
 */
#include "print/script/ScriptFiles.h"

#include "platform/FolderFile.h"

#include <QDir>
#include <QFileInfo>

namespace quarn::script {

namespace {

// Follows path part by part from an existing directory, matching each part without
// regard to case. Empty when some part has no match.
QString matchCaseInsensitive(const QString& path)
{
    if (QFileInfo::exists(path))
        return path;
    const bool absolute = QDir::isAbsolutePath(path);
    // Empty parts are dropped, so "a//b" walks the same way as "a/b"; a relative walk starts at
    // ".", so its result begins with "./".
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString& part : parts) {
        QString next = QDir(current).filePath(part);
        if (!QFileInfo::exists(next)) {
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            next.clear();
            for (const QString& entry : entries) {
                // The first matching entry of the listing is taken.
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = QDir(current).filePath(entry);
                    break;
                }
            }
            if (next.isEmpty())
                return {};
        }
        current = next;
    }
    return current;
}

} // namespace

QString resolveFile(const QString& name, const QString& baseDir)
{
    QString path = name;
    path.replace(u'\\', u'/');
    if (path.isEmpty())
        return path;
    if (!QDir::isAbsolutePath(path) && !baseDir.isEmpty()) {
        const QString inBase = matchCaseInsensitive(QDir(baseDir).filePath(path));
        if (!inBase.isEmpty())
            return inBase;
    }
    const QString found = matchCaseInsensitive(path);
    if (!found.isEmpty())
        return found;
    // With no match the caller still gets a usable path: "Forms\a.txt" with base "/srv" gives
    // "/srv/Forms/a.txt".
    return (!QDir::isAbsolutePath(path) && !baseDir.isEmpty()) ? QDir(baseDir).filePath(path) : path;
}

QString resolveFileInFolder(const QString& name, const QString& folder)
{
    if (!isPlainFileName(name))
        return {};
    QString spelling = name;
    // The exact spelling is kept when it exists; otherwise the first listing entry that is equal
    // without regard to case replaces it before fileInFolder builds the path.
    if (!QFileInfo::exists(QDir(folder).filePath(name))) {
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        for (const QString& entry : entries) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                spelling = entry;
                break;
            }
        }
    }
    return fileInFolder(folder, spelling).value_or(QString());
}

} // namespace quarn::script
