// An X server of the test's own, which is the display for as long as it lives.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "base/types.h"
#include "host/rect.h"

struct _XDisplay;

namespace qova {

struct Screenshot {
    Size size;
    std::vector<u32> pixels;  // 0xRRGGBB

    u32 at(int x, int y) const { return pixels[y * size.width + x]; }
};

struct DesktopSetup {
    Size size;
    int depth = 24;
    bool window_manager = true;
};

class VirtualDesktop {
public:
    explicit VirtualDesktop(const DesktopSetup& setup);
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    bool started() const { return display_ != nullptr; }

    // Runs xdotool, and gives what it printed.
    std::string xdotool(const std::string& arguments) const;

    // The client area of the window that has the focus.
    Rect active_window() const;
    Screenshot screenshot() const;

private:
    bool start_server(Size size, int depth);
    bool start_window_manager();

    std::vector<pid_t> processes_;
    _XDisplay* display_ = nullptr;
};

}  // namespace qova
