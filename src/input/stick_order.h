// A keyboard can press what no joystick can: opposite directions together, or a diagonal on a
// 4-way stick. This remembers in which order the directions went down, to sort that out.
#pragma once

#include <array>

#include "machine/port_definition.h"

namespace qova {

constexpr bool is_stick_direction(u32 type) {
    return port_base_type(type) >= IPT_JOYSTICK_UP && port_base_type(type) <= IPT_JOYSTICKLEFT_RIGHT;
}

// Both operations take the type word of a stick direction.
class StickOrder {
public:
    void track(u32 type, bool held);
    void next_frame() { ++joy_press_counter_; }

    // Whether a real stick could be in that held direction. Opposites cancel each other, and on a
    // 4-way stick the later of two directions waits until the earlier is released.
    bool is_reachable(u32 type) const;

private:
    static constexpr int sticks_per_player = 3;
    static constexpr int directions = 4;

    static int stick_of(u32 type);
    static int direction_of(u32 type);

    // For up, down, left and right: the frame in which it went down, or 0 while it is up.
    using Stick = std::array<u64, directions>;
    std::array<Stick, max_players * sticks_per_player> joy_press_order_{};
    u64 joy_press_counter_ = 1;
};

}  // namespace qova
