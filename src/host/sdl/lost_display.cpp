// Xlib's handlers for a broken connection.
#include "host/sdl/lost_display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>

#include "machine/requests.h"

namespace qova {
namespace {

std::atomic<bool> lost = false;

#ifdef SDL_VIDEO_DRIVER_X11

int connection_broke(Display*) {
    if (!lost.exchange(true)) std::fprintf(stderr, "error: the connection to the display is lost\n");
    quit_requested = true;
    return 0;
}

// Another client can destroy the window while the connection stays. Every request that names the window,
// or a drawable that SDL made for it, fails from then on, and Xlib's own handler would end the program at
// the first. Other errors go where they went before.
struct WindowWatch {
    XErrorHandler others = nullptr;
    std::atomic<bool> gone = false;
} watch;

int request_failed(Display* display, XErrorEvent* error) {
    const bool names_a_window = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (!names_a_window && !watch.gone) return watch.others ? watch.others(display, error) : 0;
    if (!watch.gone.exchange(true)) std::fprintf(stderr, "error: the window has been destroyed\n");
    quit_requested = true;
    return 0;
}

// The program is not linked with Xlib, so that it also starts on a system that has none.
void keep_xlib_from_exiting(Display* display) {
    static void* const xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return;

    using ExitHandler = void (*)(Display*, void*);
    const auto set_error_handler =
        reinterpret_cast<decltype(&XSetIOErrorHandler)>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"));
    const auto set_exit_handler = reinterpret_cast<void (*)(Display*, ExitHandler, void*)>(
        SDL_LoadFunction(xlib, "XSetIOErrorExitHandler"));  // since Xlib 1.7

    const ExitHandler carry_on = [](Display*, void*) {};
    if (set_error_handler) set_error_handler(connection_broke);
    if (set_exit_handler) set_exit_handler(display, carry_on, nullptr);

    const auto set_request_handler =
        reinterpret_cast<decltype(&XSetErrorHandler)>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
    if (!set_request_handler) return;
    watch.gone = false;
    const XErrorHandler previous = set_request_handler(request_failed);
    if (previous != request_failed) watch.others = previous;
}

#endif

}  // namespace

void quit_when_display_is_lost([[maybe_unused]] SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info = {};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        keep_xlib_from_exiting(info.info.x11.display);
    }
#endif
}

bool display_is_lost() {
#ifdef SDL_VIDEO_DRIVER_X11
    if (watch.gone) return true;
#endif
    return lost;
}

}  // namespace qova
