// For as long as it lives, no file can grow beyond a given size, as if the disk had filled up there.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace qova {

class FullDisk {
public:
    explicit FullDisk(rlim_t room) : usual_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &usual_limit_);
        const rlimit limit = {room, usual_limit_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &usual_limit_);
        std::signal(SIGXFSZ, usual_handler_);
    }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    void (*usual_handler_)(int);
    rlimit usual_limit_{};
};

}  // namespace qova
