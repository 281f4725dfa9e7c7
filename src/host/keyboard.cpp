// Key state and the steadykey filter.
#include "host/keyboard.h"

namespace qova {

void Keyboard::set_key(u8 scan_code, bool down) {
    held_[scan_code] = down;
    if (down) tapped_[scan_code] = true;
}

void Keyboard::release_all() {
    held_.reset();
    tapped_.reset();
}

void Keyboard::poll() {
    const Keys previous_key_state = keyboard_state_;
    keyboard_state_ = held_ | tapped_;
    tapped_.reset();
    apply_steadykey(previous_key_state);
}

void Keyboard::apply_steadykey(const Keys& previous_key_state) {
    if (keyboard_state_ == previous_key_state) {
        steady_key_state_ = keyboard_state_;
    } else {
        // A press that ends before the keyboard has come to rest still has to be seen.
        steady_key_state_ |= previous_key_state & ~keyboard_state_;
    }
}

}  // namespace qova
