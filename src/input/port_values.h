// What the board reads from its input ports, worked out once a frame from the player's controls
// or taken from an input log.
#pragma once

#include "base/types.h"

namespace qova {

constexpr int max_input_ports = 20;

// The value of a port; 0 for a port that the game does not define.
u16 read_input_port(int port);

// Read handlers for a memory map that wires a port straight to the bus.
template <int port>
u8 input_port_read_byte(u32 /*offset*/) {
    return static_cast<u8>(read_input_port(port));
}

template <int port>
u16 input_port_read_word(u32 /*offset*/, u16 /*mem_mask*/) {
    return read_input_port(port);
}

// At the start of vertical blank: samples the switches, and writes or reads one frame of the log.
void input_ports_update();

// At its end: restores the IPT_VBLANK bits and moves the analog controls.
void input_ports_vblank_end();

// Forgets what was held, and puts each analog control back at its default with the next update.
void input_ports_rest();

}  // namespace qova
