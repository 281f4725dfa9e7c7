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
    return lost;
}

}  // namespace qova
