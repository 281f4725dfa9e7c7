// SDL's video subsystem.
#include "host/sdl/library.h"

#include <SDL.h>

#include <cstdio>
#include <string_view>

#include "host/sdl/lost_display.h"

namespace qova {
namespace {

// SDL falls back to these when it finds no display. A game would then wait unseen for a key.
bool is_blind_driver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool driver_was_chosen() {
    const char* choice = SDL_getenv("SDL_VIDEODRIVER");
    return choice && *choice;
}

}  // namespace

bool sdl_start_video() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        report_sdl_error("error: cannot open a display");
        return false;
    }

    if (is_blind_driver(SDL_GetCurrentVideoDriver()) && !driver_was_chosen()) {
        std::fprintf(stderr, "error: no display found (SDL_VIDEODRIVER=dummy runs without one)\n");
        sdl_stop_video();
        return false;
    }

    // Otherwise even the software renderer would show its work through OpenGL.
    if (sdl_runs_on_x11()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // Keys are buttons here: no input method may compose text from them.
    SDL_StopTextInput();
    return true;
}

void sdl_stop_video() {
    if (display_is_lost()) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool sdl_runs_on_x11() {
    return std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
}

void report_sdl_error(const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
}

}  // namespace qova
