// The rules for opposite directions and 4-way sticks.
#include "input/stick_order.h"

#include <algorithm>

namespace qova {

// For player index 1 and IPT_JOYSTICKRIGHT_UP this gives 1 * 3 + (7 - 3) / 4 = 4.
int StickOrder::stick_of(u32 type) {
    const int stick = static_cast<int>(port_base_type(type) - IPT_JOYSTICK_UP) / directions;
    return port_player(type) * sticks_per_player + stick;
}

int StickOrder::direction_of(u32 type) {
    return static_cast<int>(port_base_type(type) - IPT_JOYSTICK_UP) % directions;
}

void StickOrder::track(u32 type, bool held) {
    u64& since = joy_press_order_[stick_of(type)][direction_of(type)];
    if (!held) {
        since = 0;
    } else if (since == 0) {
        // Stamped only when the direction goes down; a fresh stamp on each held frame would lose
        // the order.
        since = joy_press_counter_;
    }
}

bool StickOrder::is_reachable(u32 type) const {
    const Stick& stick = joy_press_order_[stick_of(type)];
    const int direction = direction_of(type);
    // Up and down are 0 and 1, left and right 2 and 3, so flipping the low bit gives the opposite.
    const int opposite = direction ^ 1;
    if (stick[opposite] != 0) return false;
    if (!(type & IPF_4WAY)) return true;

    // On a tie max_element gives the first, so with up and left both stamped 5, up waits and left
    // passes.
    const bool is_latest = std::ranges::max_element(stick) - stick.begin() == direction;
    const auto held = directions - std::ranges::count(stick, 0u);
    return !is_latest || held <= 1;
}

}  // namespace qova
