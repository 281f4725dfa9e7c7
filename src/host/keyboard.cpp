// Key state and the steadykey filter.
#include "host/keyboard.h"

#include <utility>

namespace qova {
namespace {

// Left and right Control, Shift and Alt.
constexpr u8 modifier_keys[] = {0x1d, 0x9d, 0x2a, 0x36, 0x38, 0xb8};

}  // namespace

void Keyboard::set_key(u8 scan_code, bool down) {
    held_[scan_code] = down;
    if (!down) return;

    tapped_[scan_code] = true;
    for (const u8 modifier : modifier_keys) {
        if (held_[modifier]) tapped_[modifier] = true;
    }
}

void Keyboard::release_all() {
    held_.reset();
    tapped_.reset();
    frame_taps_.reset();
}

void Keyboard::poll() {
    frame_taps_ = std::exchange(tapped_, {});
    apply_steadykey(std::exchange(keyboard_state_, held_ | frame_taps_));
}

void Keyboard::poll_between_frames() {
    apply_steadykey(std::exchange(keyboard_state_, held_ | frame_taps_));
    frame_taps_.reset();  // a loop that shows no frames must see them end
}

// Each poll hands over the state it has just replaced, so the one before needs no set of its own. The steady
// state takes the keyboard's only from a poll at which no key changed.
void Keyboard::apply_steadykey(const Keys& previous_key_state) {
    if (keyboard_state_ == previous_key_state) {
        steady_key_state_ = keyboard_state_;
    } else {
        // A press that ends before the keyboard has come to rest still has to be seen.
        steady_key_state_ |= previous_key_state & ~keyboard_state_;
    }
}

}  // namespace qova
