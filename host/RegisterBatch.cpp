#include "RegisterBatch.h"

#include <QDir>
#include <QFileInfo>

namespace quarn::host {

QString entryFileStem(const QString& formName, const QString& taxpayer)
{
    const QString joined = (formName.simplified() + QLatin1Char(' ') + taxpayer.simplified()).simplified();
    QString stem;
    stem.reserve(joined.size());
    for (const QChar c : joined) {
        static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
        stem.append(c.unicode() < 0x20 || c.unicode() == 0x7F || kForbidden.contains(c) ? QLatin1Char('_') : c);
    }
    // A name of dots alone means a folder, and a trailing dot or blank is lost on
    // some disks: they go.
    while (!stem.isEmpty() && (stem.front() == QLatin1Char('.') || stem.front() == QLatin1Char(' ')))
        stem.remove(0, 1);
    while (!stem.isEmpty() && (stem.back() == QLatin1Char('.') || stem.back() == QLatin1Char(' ')))
        stem.chop(1);
    // Room for the number and the extension within the usual 255 bytes of a name.
    while (stem.toUtf8().size() > 200)
        stem.chop(1);
    return stem.isEmpty() ? QStringLiteral("formularz") : stem;
}

FolderFileNames::FolderFileNames(QString folder) : folder_(std::move(folder)) {}

QString FolderFileNames::next(const QString& stem, const QString& extension)
{
    const QDir dir(folder_);
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? QStringLiteral("%1.%2").arg(stem, extension)
                                    : QStringLiteral("%1 (%2).%3").arg(stem).arg(n).arg(extension);
        const QString path = dir.filePath(name);
        if (!given_.contains(name) && !QFileInfo::exists(path)) {
            given_.insert(name);
            return path;
        }
    }
}

QString countOf(int count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

} // namespace quarn::host
