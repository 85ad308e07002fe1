// Any bytes as a cabinet to restore: reading never crashes, and what it hands on to be
// written into the data folder is only ever files with bare names.

#include "host/archive/Cabinet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quarn::host::cabinet;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A smaller limit than the program's keeps each run quick; the checks are the same.
    const ReadResult read = readCabinetData(bytes, 4 * 1024 * 1024);
    if (read.status == ReadResult::Status::Read) {
        if (read.files.isEmpty())
            std::abort();
        for (const StoredFile& file : read.files)
            if (!isBareName(file.name))
                std::abort();
    } else if (!read.files.isEmpty() || read.error.isEmpty()) {
        std::abort();
    }
    return 0;
}
