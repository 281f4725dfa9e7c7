// For as long as it lives, the test is bound by the permissions of files and folders, even when it runs as
// root: a folder without write permission, or a file without read permission, then refuses it as it would
// refuse a player.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qova {

class BoundByPermissions {
public:
    BoundByPermissions() {
        syscall(SYS_capget, &header_, usual_);
        __user_cap_data_struct bound[2] = {usual_[0], usual_[1]};
        bound[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        syscall(SYS_capset, &header_, bound);
    }

    ~BoundByPermissions() { syscall(SYS_capset, &header_, usual_); }

    BoundByPermissions(const BoundByPermissions&) = delete;
    BoundByPermissions& operator=(const BoundByPermissions&) = delete;

private:
    __user_cap_header_struct header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct usual_[2] = {};
};

}  // namespace qova
