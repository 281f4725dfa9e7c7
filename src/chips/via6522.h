// The 6522 versatile interface adapter: two ports with handshake lines, two timers, a shift register and
// one interrupt output.
#pragma once

#include "chips/adapter_port.h"

namespace qova {

constexpr int max_via_chips = 8;

// Any function may be null.
struct ViaInterface {
    ReadHandler8 in_a_func = nullptr;
    ReadHandler8 in_b_func = nullptr;
    WriteHandler8 out_a_func = nullptr;
    WriteHandler8 out_b_func = nullptr;
    WriteHandler8 out_ca2_func = nullptr;
    WriteHandler8 out_cb2_func = nullptr;
    void (*irq_func)(bool asserted) = nullptr;

    void (*sr_out_func)(u8 data) = nullptr;      // a byte is shifted out under the chip's clock
    void (*t2_func)(double seconds) = nullptr;   // timer 2 ends or starts again, after so long
    void (*sr_out_ext_func)(u8 data) = nullptr;  // a byte is shifted out under an external clock
    void (*sr_in_ext_func)() = nullptr;          // the chip waits for via6522_set_input_sr()
};

// The chip runs at the clock of the first CPU until it is given another.
void via6522_configure(int which, const ViaInterface& intf);
void via6522_set_clock(int which, int clock);

// Resets all chips, and calls none of their functions.
void via6522_reset();

u8 via6522_read_register(int which, u32 offset);
void via6522_write_register(int which, u32 offset, u8 data);

void via6522_set_input_a(int which, u8 data);
void via6522_set_input_b(int which, u8 data);
void via6522_set_input_ca1(int which, bool level);
void via6522_set_input_ca2(int which, bool level);
void via6522_set_input_cb1(int which, bool level);
void via6522_set_input_cb2(int which, bool level);
void via6522_set_input_sr(int which, u8 data);
u8 via6522_get_input(int which, AdapterInput input);

template <int which>
u8 via6522_read(u32 offset) {
    return via6522_read_register(which, offset);
}

template <int which>
void via6522_write(u32 offset, u8 data) {
    via6522_write_register(which, offset, data);
}

// For inputs that another CPU drives: via6522_input_write<0, via6522_set_input_ca1>.

template <int which, auto set_input>
void via6522_input_write(u32 /*offset*/, u8 data) {
    set_input(which, data);
}

template <int which, AdapterInput input>
u8 via6522_input_read(u32 /*offset*/) {
    return via6522_get_input(which, input);
}

}  // namespace qova
