/*
 * Uses flock on a directory descriptor. A FolderHold keeps a shared lock while it lives;
 * folderHeld probes with a non-blocking exclusive lock, which fails while any shared lock exists.
 */
#include "FolderHold.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quarn {
namespace {

int openFolder(const QString& folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

FolderHold::FolderHold(const QString& folder) : fd_(openFolder(folder))
{
    // When the lock cannot be taken the descriptor is closed, so held() reports false.
    if (fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderHold::~FolderHold()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool folderHeld(const QString& folder)
{
    const int fd = openFolder(folder);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd); // closing releases the trial lock
    return !free;
}

} // namespace quarn
