#pragma once
// A disk that is full after a few bytes, for the tests of writing files whole: while an
// object lives, no file this process writes may grow beyond the limit (RLIMIT_FSIZE);
// a write past it fails with EFBIG as a full disk fails with ENOSPC, instead of
// killing the process. Child processes started meanwhile inherit the limit.

#include <csignal>
#include <sys/resource.h>

namespace quarn::test {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytesLeft)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytesLeft;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace quarn::test
