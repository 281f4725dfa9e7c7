// The SDL window.
#include "host/sdl/window.h"

#include <SDL.h>

#include <algorithm>

#include "host/sdl/library.h"
#include "host/sdl/lost_display.h"

namespace qova {
namespace {

// Creates, places and destroys one SDL window, and describes the display that it is on in the
// program's own sizes and modes. The window starts hidden, and its borders are known only after
// show, which work_area and request_full_screen depend on. The display is looked up again for each
// question, so the answers follow the window to another monitor. Going to full screen tries the
// wanted mode first and then the desktop's.
constexpr Size initial_size = {100, 100};

// What is assumed of a display that tells nothing.
constexpr Size fallback_screen = {640, 480};

// How far the window manager's decorations reach beyond the client area.
struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    // Lets request_full_screen recognise a window without borders by comparing with Borders{}.
    bool operator==(const Borders&) const = default;
};

// SDL sets all four to 0 when it cannot tell, so unknown borders look the same as none.
Borders borders_of(SDL_Window* window) {
    Borders frame;
    SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right);
    return frame;
}

// A 24-bit format held in 4 bytes becomes depth 32, while RGB565, with 2 bytes, keeps its 16. A
// refresh rate of 0 means that SDL does not know it.
DisplayMode from_sdl(const SDL_DisplayMode& mode) {
    // SDL does not count the unused byte of a 32-bit pixel.
    const int depth = SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : SDL_BITSPERPIXEL(mode.format);
    return {{mode.w, mode.h}, depth, mode.refresh_rate};
}

DisplayMode query_mode(int (*query)(int, SDL_DisplayMode*), int display) {
    SDL_DisplayMode mode;
    // The mode is read only after the query has succeeded, as it holds nothing before. An empty
    // size counts as a failure too.
    if (query(display, &mode) == 0 && mode.w > 0 && mode.h > 0) return from_sdl(mode);
    report_sdl_error("Error getting display mode");
    return {fallback_screen, 32, 0};
}

}  // namespace

std::unique_ptr<Window> Window::create(const std::string& title) {
    SDL_Window* handle =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, initial_size.width,
                         initial_size.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!handle) {
        report_sdl_error("Error creating the window");
        return nullptr;
    }
    quit_when_display_is_lost(handle);
    return std::unique_ptr<Window>(new Window(handle));
}

Window::~Window() {
    if (!display_is_lost()) SDL_DestroyWindow(handle_);
}

void Window::show() {
    SDL_ShowWindow(handle_);
    SDL_RaiseWindow(handle_);
    SDL_PumpEvents();  // brings the size of the frame
}

Rect Window::rect() const {
    Rect rect;
    SDL_GetWindowPosition(handle_, &rect.x, &rect.y);
    SDL_GetWindowSize(handle_, &rect.width, &rect.height);
    return rect;
}

void Window::move(const Rect& to) {
    const Rect from = rect();
    // Size and position are sent only where they differ, so moving the window to where it already
    // is asks nothing of SDL.
    if (to.size() != from.size()) SDL_SetWindowSize(handle_, to.width, to.height);
    if (to.x != from.x || to.y != from.y) SDL_SetWindowPosition(handle_, to.x, to.y);
}

void Window::set_minimum_size(Size size) {
    SDL_SetWindowMinimumSize(handle_, size.width, size.height);
}

bool Window::is_minimized() const {
    return SDL_GetWindowFlags(handle_) & SDL_WINDOW_MINIMIZED;
}

bool Window::is_maximized() const {
    return SDL_GetWindowFlags(handle_) & SDL_WINDOW_MAXIMIZED;
}

// Captured means relative motion with no cursor, and hidden means ordinary motion with no cursor.
// Relative mode is set first, so it has ended by the time the cursor is shown again.
void Window::set_cursor(Cursor cursor) {
    SDL_SetRelativeMouseMode(cursor == Cursor::captured ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(cursor == Cursor::shown ? SDL_ENABLE : SDL_DISABLE);
}

int Window::display() const {
    // SDL gives a negative index on an error; the first display then stands in.
    return std::max(SDL_GetWindowDisplayIndex(handle_), 0);
}

Rect Window::work_area() const {
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(display(), &area) != 0) return at_origin(fallback_screen);

    // The usable bounds have to hold the frame as well. With 1920x1040 at the origin, a top border
    // of 30 and 2 on the other sides, the client area may fill 1916x1008 at (2, 30).
    const Borders frame = borders_of(handle_);
    return {area.x + frame.left, area.y + frame.top, area.w - frame.left - frame.right,
            area.h - frame.top - frame.bottom};
}

std::vector<DisplayMode> Window::modes() const {
    const int count = SDL_GetNumDisplayModes(display());
    // A negative count also keeps the loop below from running, so the list is empty.
    if (count < 0) report_sdl_error("Error enumerating modes");

    std::vector<DisplayMode> modes;
    for (int index = 0; index < count; ++index) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display(), index, &mode) == 0) modes.push_back(from_sdl(mode));
    }
    return modes;
}

DisplayMode Window::desktop_mode() const {
    return query_mode(SDL_GetDesktopDisplayMode, display());
}

DisplayMode Window::current_mode() const {
    return query_mode(SDL_GetCurrentDisplayMode, display());
}

// Under X it is the window manager that makes a window fill the screen. A window without borders may have
// none to do that, so it takes the place itself first.
bool Window::request_full_screen(u32 kind, Size size) {
    SDL_Rect screen;
    if (sdl_runs_on_x11() && borders_of(handle_) == Borders{} &&
        SDL_GetDisplayBounds(display(), &screen) == 0) {
        // Only the position comes from the display. The size is the wanted mode's, which can
        // differ from the present bounds.
        move({screen.x, screen.y, size.width, size.height});
    }
    return SDL_SetWindowFullscreen(handle_, kind) == 0;
}

bool Window::enter_full_screen(const std::optional<DisplayMode>& mode) {
    const Size desktop = desktop_mode().size;
    // The desktop's size with no particular refresh rate needs no change of mode. On a 1920x1080
    // desktop, 1920x1080 at 0 goes straight to the desktop's full screen, but 1920x1080 at 75 or
    // 1280x720 at 0 is set as a mode.
    if (mode && (mode->size != desktop || mode->refresh != 0)) {
        // The format of 0 leaves the pixel format to SDL; the mode's depth is not passed on.
        const SDL_DisplayMode wanted = {0, mode->size.width, mode->size.height, mode->refresh, nullptr};
        if (SDL_SetWindowDisplayMode(handle_, &wanted) == 0 &&
            request_full_screen(SDL_WINDOW_FULLSCREEN, mode->size)) {
            return true;
        }
        report_sdl_error("Error setting mode");
    }
    if (request_full_screen(SDL_WINDOW_FULLSCREEN_DESKTOP, desktop)) return true;
    report_sdl_error("Error switching to full screen");
    return false;
}

bool Window::leave_full_screen() {
    if (SDL_SetWindowFullscreen(handle_, 0) == 0) return true;
    report_sdl_error("Error leaving full screen");
    return false;
}

}  // namespace qova
