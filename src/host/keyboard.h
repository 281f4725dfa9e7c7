// The state of the keyboard, built from its events. Keys go by their PC scan codes.
#pragma once

#include <bitset>

#include "base/types.h"

namespace qova {

class Keyboard {
public:
    void set_key(u8 scan_code, bool down);
    void release_all();

    // Takes the state that the emulator sees until the next poll. A key that has been tapped since the
    // last poll counts as down, with the modifiers that were held for it, so that neither a press
    // nor a combination is lost between two frames.
    void poll();

    // For a frame that is taking very long. Its taps may not have been looked at yet, so they stay, and new
    // ones wait for the next frame.
    void poll_between_frames();

    bool is_down(u8 scan_code) const { return keyboard_state_[scan_code]; }

    // The state as of the last poll in which no key changed. Keys that are meant to go down together then
    // arrive together, which the special moves of fighting games depend on.
    bool is_steadily_down(u8 scan_code) const { return steady_key_state_[scan_code]; }

private:
    using Keys = std::bitset<256>;

    void apply_steadykey(const Keys& previous_key_state);

    // The window tells of each change, not of the whole keyboard, so a poll's state is put together from
    // three sets: what is held now, what went down since the last poll even if it is up again, and the
    // taps that the frame's own poll took, which a poll later in that frame must not lose.
    Keys held_;
    Keys tapped_;      // since the last poll
    Keys frame_taps_;  // before it
    Keys keyboard_state_;
    Keys steady_key_state_;
};

}  // namespace qova
