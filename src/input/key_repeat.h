// Turns "is down" into "was just pressed", with or without auto-repeat. `reported` is the caller's
// memory, one for each input, of a press that has been answered and not released since.
#pragma once

namespace qova {

inline bool newly_pressed(bool down, bool& reported) {
    const bool fresh = down && !reported;
    reported = down;
    return fresh;
}

// One repeater serves a whole family of inputs, as one keyboard repeats only its last key.
// It counts polls, of which there is one a frame.
class KeyRepeater {
public:
    bool poll(bool down, bool& reported, int speed);

private:
    int polls_ = 0;
    int delay_factor_ = 0;
};

}  // namespace qova
