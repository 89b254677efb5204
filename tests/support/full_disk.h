#pragma once

#include <csignal>
#include <sys/resource.h>

namespace velto {

/// While it lives, writing to any file fails after its first `bytes`.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) : handlerBefore_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &limitBefore_);
        const rlimit limit{bytes, limitBefore_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &limitBefore_);
        std::signal(SIGXFSZ, handlerBefore_);
    }

private:
    void (*handlerBefore_)(int);
    rlimit limitBefore_{};
};

} // namespace velto
