#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace quarn {
namespace {

constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

// Clears the group and other bits of path; true when it had any and they are gone. A
// link is not followed: the file it names may not be ours.
bool tighten(const QString& path, bool* isFolder)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st{};
    if (::lstat(name.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return false;
    if (isFolder)
        *isFolder = S_ISDIR(st.st_mode);
    if ((st.st_mode & kOthers) == 0)
        return false;
    return ::chmod(name.constData(), st.st_mode & 07700) == 0;
}

} // namespace

void keepFilesPrivate()
{
    ::umask(077);
}

QStringList tightenToPrivate(const QStringList& paths)
{
    QStringList changed;
    for (const QString& path : paths) {
        bool folder = false;
        if (tighten(path, &folder))
            changed << path;
        else if (!QFileInfo::exists(path))
            continue;
        QFileInfo info(path);
        if (!info.isDir() || info.isSymLink())
            continue;
        const QDir dir(path);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (tighten(dir.filePath(name), nullptr))
                changed << dir.filePath(name);
    }
    return changed;
}

QString tightenedNote(const QStringList& changed)
{
    if (changed.isEmpty())
        return {};
    return QString::fromUtf8("Dane podatkowe były dostępne dla innych użytkowników komputera; odebrano im dostęp "
                             "(zmienione uprawnienia: %1).")
        .arg(changed.size());
}

} // namespace quarn
