// An X server of the test's own, which is the display for as long as it lives.
#pragma once

#include <optional>
#include <string>

#include "host/rect.h"
#include "support/process.h"
#include "support/rgb_image.h"

struct _XDisplay;

namespace qova {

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
    RgbImage screenshot() const;

private:
    bool start_server(Size size, int depth);
    bool start_window_manager();

    std::optional<Process> server_;
    std::optional<Process> window_manager_;
    _XDisplay* display_ = nullptr;
};

}  // namespace qova
