#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarn {
namespace {

constexpr mode_t kPrivateFile = 0600;

bool failWith(QString* error, int* errorCode, int code, const QString& path)
{
    if (error)
        *error = systemErrorText(code, path);
    if (errorCode)
        *errorCode = code;
    return false;
}

// write() until every byte is down; a short write is retried, so only a real error
// (ENOSPC, EFBIG, EIO, ...) ends it.
bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync a folder
    ::close(fd);
    return synced;
}

bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error, int* errorCode)
{
    // A link is followed: the file it names is replaced, the link stays.
    const QFileInfo asGiven(path);
    const QFileInfo target(asGiven.isSymLink() && !asGiven.canonicalFilePath().isEmpty() ? asGiven.canonicalFilePath()
                                                                                          : path);
    const QString folder = target.absolutePath();
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    // The new text goes to a hidden file in the same folder, so the rename cannot cross
    // file systems; its name is unique to this process and attempt.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(folder + QStringLiteral("/.") + target.fileName()) + ".zapis-" +
                    QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
        if (fd < 0 && errno != EEXIST)
            return failWith(error, errorCode, errno, path);
    }
    if (fd < 0)
        return failWith(error, errorCode, EEXIST, path);

    bool written = writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    int code = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (written && ::rename(temporary.constData(), finalName.constData()) != 0) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        return failWith(error, errorCode, code, path);
    }
    syncFolder(folder);
    return true;
}

} // namespace quarn
