// SDL's joysticks.
#include "host/sdl/joysticks.h"

#include <SDL.h>

#include <algorithm>

#include "host/sdl/library.h"

namespace qova {
namespace {

// Opens the joysticks present at start-up, keeps their SDL handles in one shared list, and turns
// each one's axes, hats and buttons into a Joystick on request. open_joysticks fills the list and
// read_joysticks walks it, so a joystick keeps its index until close_joysticks empties the list.
struct JoystickState {
    bool started = false;
    std::vector<SDL_Joystick*> handles;
} state;

Hat to_hat(u8 directions) {
    return {(directions & SDL_HAT_UP) != 0, (directions & SDL_HAT_DOWN) != 0,
            (directions & SDL_HAT_LEFT) != 0, (directions & SDL_HAT_RIGHT) != 0};
}

Joystick read(SDL_Joystick* handle) {
    Joystick joystick;
    // SDL gives a negative count on an error, which the clamp turns into none. The upper limits
    // keep the loops below within the Joystick's arrays.
    joystick.axis_count = std::clamp(SDL_JoystickNumAxes(handle), 0, max_joystick_axes);
    joystick.hat_count = std::clamp(SDL_JoystickNumHats(handle), 0, max_joystick_hats);
    joystick.button_count = std::clamp(SDL_JoystickNumButtons(handle), 0, max_joystick_buttons);
    for (int i = 0; i < joystick.axis_count; ++i) joystick.axes[i] = SDL_JoystickGetAxis(handle, i);
    for (int i = 0; i < joystick.hat_count; ++i) joystick.hats[i] = to_hat(SDL_JoystickGetHat(handle, i));
    for (int i = 0; i < joystick.button_count; ++i) joystick.buttons[i] = SDL_JoystickGetButton(handle, i);
    return joystick;
}

}  // namespace

void open_joysticks() {
    // The caller decides what losing the focus means. SDL would hold back the changes made meanwhile.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    state.started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (!state.started) {
        report_sdl_error("Error looking for joysticks");
        return;
    }
    // A joystick that fails to open takes no slot: if device 0 fails, device 1 becomes handles[0].
    for (int index = 0; index < SDL_NumJoysticks() && state.handles.size() < max_joysticks; ++index) {
        if (SDL_Joystick* handle = SDL_JoystickOpen(index)) {
            state.handles.push_back(handle);
        } else {
            report_sdl_error("Error opening a joystick");
        }
    }
}

void close_joysticks() {
    std::ranges::for_each(state.handles, SDL_JoystickClose);
    // Quits only what was started, since SDL counts the starts of a subsystem.
    if (state.started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    state = {};
}

void read_joysticks(std::vector<Joystick>& joysticks) {
    joysticks.resize(state.handles.size());
    std::ranges::transform(state.handles, joysticks.begin(), read);
}

}  // namespace qova
