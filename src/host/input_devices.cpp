// Keeps the state of the input devices, and answers the emulator's questions about them.
#include "host/input_devices.h"

#include <cstdio>
#include <utility>

#include "host/keyboard.h"
#include "host/main_window.h"
#include "host/sdl/events.h"
#include "host/sdl/joysticks.h"
#include "host/sdl/keys.h"
#include "host/settings.h"
#include "machine/requests.h"
#include "options/run_options.h"
#include "osd/clock.h"

namespace qova {
namespace {

// A loop that waits for a key without showing frames still sees it.
constexpr i64 longest_poll_interval = cycles_per_second / 4;

// The functions of this file share one instance. Events write to `keyboard` and `live_mouse` as
// they arrive, while queries about the devices read what the last poll made of them.
struct InputState {
    // Both lists are built once in osd_input_init and lent out as spans, which osd_input_exit
    // invalidates by resetting the state.
    std::vector<OsCodeEntry> key_list;
    std::vector<OsCodeEntry> joy_list;

    Keyboard keyboard;
    std::vector<Joystick> joysticks;
    Mouse mouse;       // as last polled
    Mouse live_mouse;  // with the movement since

    bool has_focus = true;  // until the desktop says otherwise, which one without a window manager never does
    bool input_paused = false;
    bool analog_input_used = false;
    i64 last_poll_time = 0;
} state;

bool input_mouse_captured() {
    return input_settings.mouse && state.analog_input_used && !state.input_paused;
}

// The mouse is left alone until a game is running, which reads the analog devices every frame.
void note_analog_use() {
    // Only the first analog read gets past the exchange. Going through input_set_paused also
    // brings the cursor in line with the new capture state.
    if (!std::exchange(state.analog_input_used, true)) input_set_paused(false);
}

void handle(const KeyEvent& key) {
    state.keyboard.set_key(key.scan_code, key.down);
}

void handle(const MouseButtonEvent& event) {
    // std::bitset's operator[] does not check its index, so buttons beyond `mouse_buttons` are
    // dropped here.
    if (event.button >= 0 && event.button < mouse_buttons) {
        state.live_mouse.buttons[event.button] = event.down;
    }
}

void handle(const MouseMotionEvent& event) {
    // Movement adds up until the next poll takes it: events of 3 and 5 are read as 8.
    state.live_mouse.movement.x += event.movement.x;
    state.live_mouse.movement.y += event.movement.y;
}

void handle(const FocusEvent& focus) {
    state.has_focus = focus.gained;
    if (focus.gained) return;
    // The release of a key held now may go to another window, so without this it could stay down
    // after focus returns.
    state.keyboard.release_all();
    state.live_mouse = {};
}

void handle(const ResizeEvent& resize) {
    window_was_resized(resize.control_held);
}

void handle(const CloseEvent&) {
    quit_requested = true;
}

void process_window_messages() {
    // osd_input_key_pressed measures its interval from here.
    state.last_poll_time = cycle_counter();
    while (const std::optional<HostEvent> event = next_host_event()) {
        // The event's type picks the overload of `handle`, so a new kind of event does not compile
        // until it has one.
        std::visit([](const auto& kind) { handle(kind); }, *event);
    }
}

void poll_mouse_and_joysticks() {
    state.mouse = state.has_focus && input_mouse_captured() ? state.live_mouse : Mouse{};
    // Cleared after the copy, so that no movement counts twice, and also while the mouse is not
    // captured, so that it does not arrive as a jump later. The buttons stay, because events
    // report only their changes.
    state.live_mouse.movement = {};
    if (state.has_focus) {
        read_joysticks(state.joysticks);
    } else {
        // With an empty list joystick codes read as up and analog positions as zero.
        state.joysticks.clear();
    }
}

}  // namespace

void osd_input_init() {
    if (input_settings.joystick) open_joysticks();
    // Has to come before build_joy_list, which lists the inputs of the sticks found here.
    read_joysticks(state.joysticks);
    state.key_list = build_key_list(host_keys());
    state.joy_list = build_joy_list(input_settings.mouse, state.joysticks);
    state.last_poll_time = cycle_counter();
    if (run_options.verbose) {
        std::fprintf(stderr, "Keyboards=1  Mice=%d  Joysticks=%zu\n", input_settings.mouse,
                     state.joysticks.size());
    }
}

void osd_input_exit() {
    close_joysticks();
    state = {};
}

void poll_input_devices() {
    // The events come first, so that the keyboard's poll already includes their key changes.
    process_window_messages();
    state.keyboard.poll();
    poll_mouse_and_joysticks();
}

void input_set_paused(bool paused) {
    state.input_paused = paused;
    window_update_cursor(input_mouse_captured());
}

std::span<const OsCodeEntry> osd_input_get_key_list() {
    return state.key_list;
}

std::span<const OsCodeEntry> osd_input_get_joy_list() {
    return state.joy_list;
}

bool osd_input_key_pressed(u32 os_code) {
    // Polling restarts the interval, so a tight loop polls about four times a second at most.
    if (cycle_counter() - state.last_poll_time > longest_poll_interval) {
        process_window_messages();
        state.keyboard.poll_between_frames();
        poll_mouse_and_joysticks();
    }
    const u8 scan_code = scan_code_of(os_code);
    return input_settings.steadykey ? state.keyboard.is_steadily_down(scan_code)
                                    : state.keyboard.is_down(scan_code);
}

// Unlike osd_input_key_pressed, this does not poll by itself and answers from the last snapshot.
bool osd_input_joy_pressed(u32 os_code) {
    return is_joy_code_down(os_code, state.mouse, state.joysticks);
}

AxisPair osd_input_analog_joy_read(int player) {
    note_analog_use();
    return player >= 0 && player < std::ssize(state.joysticks) ? analog_position(state.joysticks[player])
                                                               : AxisPair{};
}

AxisPair osd_input_trackball_read(int player) {
    note_analog_use();
    return player == 0 ? state.mouse.movement : AxisPair{};
}

// This host offers no text entry, and the system calibrates its joysticks.

int osd_input_read_char(bool) {
    return 0;
}

bool osd_input_joy_needs_calibration() {
    return false;
}

const char* osd_input_joy_calibration_prompt() {
    return nullptr;
}

void osd_input_joy_calibration_start() {}
void osd_input_joy_calibration_step() {}
void osd_input_joy_calibration_end() {}

}  // namespace qova
