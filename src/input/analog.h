// Paddles, dials, trackballs, analog sticks and pedals: controls whose bits hold a number.
// `control` is always an analog entry of `input_ports`, which its extension entry follows.
#pragma once

#include <array>

#include "input/ports.h"

namespace qova {

// Where a control is in this frame and where it was in the last, in steps of the host's devices.
// The port shows position x sensitivity / 100.
struct AnalogPosition {
    i64 current = 0;
    i64 previous = 0;
};

// One axis of a player's host devices.
struct AnalogAxis {
    int joystick = 0;  // -128..128
    int previous_joystick = 0;
    int mouse = 0;  // the movement since the last poll
};

class AnalogDevices {
public:
    void poll();
    const AnalogAxis& axis(int player, bool vertical) const { return axes_[player][vertical]; }

private:
    std::array<std::array<AnalogAxis, 2>, max_players> axes_{};
};

AnalogPosition analog_rest_position(const InputPort& control);

// Moves the control by one frame of its player's mouse, joystick and keys.
void update_analog_port(const InputPort& control, const AnalogDevices& devices, AnalogPosition& position);

// The control's value at this moment of the frame. It glides from the previous position to the
// current one, so a game that reads it many times a frame sees a smooth movement.
u16 port_read_update(const InputPort& control, const AnalogPosition& position);

}  // namespace qova
