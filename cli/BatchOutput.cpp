#include "BatchOutput.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quarn::cli {

bool BatchOutput::write(const QString& name, const QByteArray& bytes, QString* error)
{
    const QString target = QDir(folder_).filePath(name);
    QTemporaryFile temp(target + QStringLiteral(".XXXXXX"));
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush()) {
        *error = QString::fromUtf8("%1: %2").arg(target, fileErrorReason(temp));
        return false;
    }
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = QString::fromUtf8("%1: %2").arg(target, systemErrorReason(errno));
        return false;
    }
    // Renamed: nothing is left to remove.
    temp.setAutoRemove(false);
    written_.append(target);
    return true;
}

bool BatchOutput::sync(QString* error)
{
    // The files this batch wrote and the folder that names them; other programs'
    // unwritten data on the same disk are none of the batch's business (syncfs would wait
    // for them too). By now the kernel has written most of it back, so each fsync is short.
    const auto failed = [&](const QString& path) {
        *error = QString::fromUtf8("%1: %2").arg(path, systemErrorReason(errno));
        return false;
    };
    for (const QString& path : std::as_const(written_)) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return failed(path);
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        if (!synced)
            return failed(path);
    }
    const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failed(folder_);
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    if (!synced)
        return failed(folder_);
    written_.clear();
    return true;
}

} // namespace quarn::cli
