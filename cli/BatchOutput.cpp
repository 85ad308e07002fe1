#include "BatchOutput.h"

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
        *error = QString::fromUtf8("%1: %2").arg(target, temp.errorString());
        return false;
    }
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = QString::fromUtf8("%1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Renamed: nothing is left to remove.
    temp.setAutoRemove(false);
    return true;
}

bool BatchOutput::sync(QString* error)
{
    const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::syncfs(fd) != 0) {
        *error = QString::fromUtf8("%1: %2").arg(folder_, QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace quarn::cli
