#include "support/virtual_desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ranges>

#include "base/text.h"

namespace qova {
namespace {

struct Started {
    pid_t process;
    std::string line;
};

// Starts a program that says that it is ready with a line on its standard output, and waits for that. The
// program ends with the test, however the test ends.
Started start(const std::string& command) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {};
    const pid_t process = fork();
    if (process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(pipe_ends[1], STDOUT_FILENO);
        execl("/bin/sh", "sh", "-c", ("exec " + command + " 2>/dev/null").c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    close(pipe_ends[1]);

    std::string line;
    for (char c; read(pipe_ends[0], &c, 1) == 1 && c != '\n';) line += c;
    return {process, line};
}

u32 channel(unsigned long pixel, unsigned long mask) {
    return static_cast<u32>((pixel & mask) * 255 / mask);
}

}  // namespace

VirtualDesktop::VirtualDesktop(const DesktopSetup& setup) {
    if (!start_server(setup.size, setup.depth)) return;
    if (!setup.window_manager || start_window_manager()) display_ = XOpenDisplay(nullptr);
}

bool VirtualDesktop::start_server(Size size, int depth) {
    const auto [process, number] =
        start(string_printf("Xvfb -displayfd 1 -noreset -screen 0 %dx%dx%d", size.width, size.height, depth));
    processes_.push_back(process);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return !number.empty();
}

bool VirtualDesktop::start_window_manager() {
    const auto [process, line] = start("openbox --sm-disable --config-file '" QOVA_SOURCE_DIR
                                       "/tests/support/openbox.xml' --startup 'echo ready'");
    processes_.push_back(process);
    return !line.empty();
}

VirtualDesktop::~VirtualDesktop() {
    if (display_) XCloseDisplay(display_);
    for (const pid_t process : processes_ | std::views::reverse) {
        if (process > 0 && kill(process, SIGTERM) == 0) waitpid(process, nullptr, 0);
    }
}

std::string VirtualDesktop::xdotool(const std::string& arguments) const {
    std::string output;
    if (std::FILE* pipe = popen(("xdotool " + arguments + " 2>&1").c_str(), "r")) {
        for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
        pclose(pipe);
    }
    return output;
}

Rect VirtualDesktop::active_window() const {
    Window window = None;
    int revert_to = 0;
    XGetInputFocus(display_, &window, &revert_to);

    XWindowAttributes attributes;
    if (window == None || window == PointerRoot || !XGetWindowAttributes(display_, window, &attributes))
        return {};
    Rect rect = {0, 0, attributes.width, attributes.height};
    Window child = None;
    XTranslateCoordinates(display_, window, attributes.root, 0, 0, &rect.x, &rect.y, &child);
    return rect;
}

Screenshot VirtualDesktop::screenshot() const {
    Screenshot shot = {{DisplayWidth(display_, 0), DisplayHeight(display_, 0)}, {}};
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, shot.size.width, shot.size.height,
                              AllPlanes, ZPixmap);
    for (int y = 0; y < shot.size.height; ++y) {
        for (int x = 0; x < shot.size.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            shot.pixels.push_back(channel(pixel, image->red_mask) << 16 |
                                  channel(pixel, image->green_mask) << 8 | channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return shot;
}

}  // namespace qova
