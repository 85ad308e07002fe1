#pragma once
// The peer of the file readers' benchmarks: a file read the most direct way, with
// read(2) into one buffer of about 1 MiB holding whole records, each record handed to
// the caller as bytes. No checks beyond the read itself.

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

// Calls record(const char*) for every whole record of the file; false if it cannot be
// opened or read.
template <class Record>
bool readRecordsInBlocks(const QString& path, std::size_t recordSize, Record&& record)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::vector<char> buffer(std::max<std::size_t>(1, (std::size_t{1} << 20) / recordSize) * recordSize);
    std::size_t filled = 0;
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (got < 0) {
            ok = false;
            break;
        }
        filled += static_cast<std::size_t>(got);
        if (got == 0 || filled == buffer.size()) {
            const std::size_t whole = filled / recordSize;
            for (std::size_t i = 0; i < whole; ++i)
                record(buffer.data() + i * recordSize);
            filled = 0;
            if (got == 0)
                break;
        }
    }
    ::close(fd);
    return ok;
}

// A little-endian amount of a record, as the peers read it.
inline double amountAt(const char* record, std::size_t offset)
{
    double value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}
