/*
 * Starts Xvfb and, if asked, a window manager, then connects to the display to inspect windows and
 * take pictures. Start-up is a chain: the server's first line supplies DISPLAY, which the window
 * manager and XOpenDisplay depend on. If a step fails, display_ stays null and started() is false;
 * the queries that use display_ need it to be true.
 */
#include "support/virtual_desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "base/text.h"

namespace qova {
namespace {

// Scales a colour field to 0-255 without shifting it down: with mask 0xf800, a field of 0x8000
// gives 32768 * 255 / 63488 = 131, and a full field gives 255.
u32 channel(unsigned long pixel, unsigned long mask) {
    return static_cast<u32>((pixel & mask) * 255 / mask);
}

}  // namespace

VirtualDesktop::VirtualDesktop(const DesktopSetup& setup) {
    if (!start_server(setup.size, setup.depth)) return;
    if (!setup.window_manager || start_window_manager()) display_ = XOpenDisplay(nullptr);
}

// Each of the two programs says that it is ready with a line on its standard output.
bool VirtualDesktop::start_server(Size size, int depth) {
    // With -displayfd the server picks a free display and prints its number to descriptor 1. Its
    // error output is dropped, as it would share the pipe and could be taken for the number.
    server_.emplace(string_printf("Xvfb -displayfd 1 -noreset -screen 0 %dx%dx%d 2>/dev/null", size.width,
                                  size.height, depth));
    const std::string number = server_->read_line();
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return !number.empty();
}

bool VirtualDesktop::start_window_manager() {
    window_manager_.emplace("openbox --sm-disable --config-file '" QOVA_SOURCE_DIR
                            "/tests/support/openbox.xml' --startup 'echo ready' 2>/dev/null");
    // An empty line means that it ended without getting ready.
    return !window_manager_->read_line().empty();
}

VirtualDesktop::~VirtualDesktop() {
    // Clients go before the server: Xlib ends the process by default when it finds its connection
    // broken.
    if (display_) XCloseDisplay(display_);
    if (window_manager_) window_manager_->stop();
    server_->stop();
}

std::string VirtualDesktop::xdotool(const std::string& arguments) const {
    return Process("xdotool " + arguments).finish().output;
}

Rect VirtualDesktop::active_window() const {
    Window window = None;
    int revert_to = 0;
    XGetInputFocus(display_, &window, &revert_to);

    XWindowAttributes attributes;
    // None and PointerRoot are focus states and not windows, so there are no attributes to ask
    // for.
    if (window == None || window == PointerRoot || !XGetWindowAttributes(display_, window, &attributes)) {
        return {};
    }
    Rect rect = {0, 0, attributes.width, attributes.height};
    Window child = None;
    // The attributes' own position is relative to the parent, which may be a window manager's
    // frame; translating the origin gives the place on the screen.
    XTranslateCoordinates(display_, window, attributes.root, 0, 0, &rect.x, &rect.y, &child);
    return rect;
}

RgbImage VirtualDesktop::screenshot() const {
    RgbImage shot = {DisplayWidth(display_, 0), DisplayHeight(display_, 0)};
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), 0, 0, shot.width, shot.height, AllPlanes, ZPixmap);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The masks come from the image, so the same code serves different screen depths.
            shot.pixels.push_back(channel(pixel, image->red_mask) << 16 |
                                  channel(pixel, image->green_mask) << 8 | channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return shot;
}

}  // namespace qova
