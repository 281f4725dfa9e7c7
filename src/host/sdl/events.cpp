// Translates SDL's events.
#include "host/sdl/events.h"

#include <SDL.h>

#include "host/sdl/keys.h"

namespace qova {
namespace {

// Drains SDL's queue into the host's own events. next_host_event polls, and the translate
// overloads pick out keys, mouse and window changes, returning nothing for the rest.
int button_index(int sdl_button) {
    switch (sdl_button) {
    // SDL counts left, middle, right as 1, 2, 3. Here they become 0, 2, 1, and an extra button 4
    // becomes 3.
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return sdl_button - SDL_BUTTON_LEFT;
    }
}

std::optional<HostEvent> translate(const SDL_KeyboardEvent& key) {
    const std::optional<u8> scan_code = pc_scan_code(key.keysym.scancode);
    // Dropping repeats makes a held key a single press, followed by its release.
    if (!scan_code || key.repeat) return std::nullopt;
    return KeyEvent{*scan_code, key.state == SDL_PRESSED};
}

std::optional<HostEvent> translate(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusEvent{true};
    case SDL_WINDOWEVENT_FOCUS_LOST: return FocusEvent{false};
    // Ctrl held when the event is translated marks the resize as free.
    case SDL_WINDOWEVENT_RESIZED: return ResizeEvent{(SDL_GetModState() & KMOD_CTRL) != 0};
    case SDL_WINDOWEVENT_CLOSE: return CloseEvent{};
    default: return std::nullopt;
    }
}

std::optional<HostEvent> translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return translate(event.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return MouseButtonEvent{button_index(event.button.button), event.button.state == SDL_PRESSED};
    case SDL_MOUSEMOTION: return MouseMotionEvent{{event.motion.xrel, event.motion.yrel}};
    case SDL_WINDOWEVENT: return translate(event.window);
    case SDL_QUIT: return CloseEvent{};
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<HostEvent> next_host_event() {
    // Skips events without a translation, so an empty result means that the queue has run dry.
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (auto translated = translate(event)) return translated;
    }
    return std::nullopt;
}

}  // namespace qova
