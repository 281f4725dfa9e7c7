// The Z80 PIO: two 8-bit ports with handshake lines, which interrupt through the daisy chain.
#pragma once

#include "base/types.h"

namespace qova {

constexpr int max_pio_chips = 1;
constexpr int pio_port_a = 0;
constexpr int pio_port_b = 1;

// Any function may be null.
struct PioConfig {
    int count = 0;
    void (*interrupt_callback)(int state) = nullptr;  // takes Z80_INT_ bits
    void (*ready_callback_a)(bool level) = nullptr;
    void (*ready_callback_b)(bool level) = nullptr;
};

void pio_init(const PioConfig& config);

// The chip's row of a daisy chain.
void pio_reset(int which);
int pio_interrupt_entry(int which);
void pio_reti(int which);

// The CPU's side.
void pio_write_control(int which, int port, u8 data);
u8 pio_read_control(int which, int port);
void pio_write_data(int which, int port, u8 data);
u8 pio_read_data(int which, int port);

// The peripheral's side.
void pio_port_write(int which, int port, u8 data);
u8 pio_port_read(int which, int port);
void pio_strobe_a(int which, bool level);
void pio_strobe_b(int which, bool level);

// For the CPU's map: bit 0 of the offset selects the control register, bit 1 port B.
u8 pio_0_read(u32 offset);
void pio_0_write(u32 offset, u8 data);

// For the map of a peripheral.

template <int port>
u8 pio_0_port_read(u32 /*offset*/) {
    return pio_port_read(0, port);
}

template <int port>
void pio_0_port_write(u32 /*offset*/, u8 data) {
    pio_port_write(0, port, data);
}

}  // namespace qova
