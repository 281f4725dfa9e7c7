// What low code leaves for the run loop and the display to act on.
#pragma once

#include <atomic>
#include <optional>

#include "base/types.h"

namespace qova {

// Set when the window is closed or a signal asks the program to end. Every loop that waits for the player
// gives way to it, so that the run ends as usual and saves everything.
inline std::atomic<bool> quit_requested = false;

// A reset, and the saving or loading of a state, wait for the next point between two CPU slices.
inline bool machine_reset_pending = false;

inline void request_machine_reset() {
    machine_reset_pending = true;
}

enum class StateAction { save, load };

struct StateRequest {
    StateAction action;
    char position;  // the key that the player chose
};

inline std::optional<StateRequest> state_request;

inline void schedule_state_save_load(StateAction action, char position) {
    state_request = {action, position};
}

inline void cancel_state_save_load() {
    state_request.reset();
}

inline bool debugger_active = false;

// The next frame is to be drawn whole, not only where it changed.
inline bool full_refresh_pending = false;

inline void request_full_refresh() {
    full_refresh_pending = true;
}

// Bit n is LED n.
inline u32 led_state = 0;
void led_state_set(int led, bool on);

// A run prints one line about why it did not start. Code that has explained a failure itself sets the flag.
inline bool startup_error_reported = false;
void report_startup_error(const char* line);

}  // namespace qova
