// The 6821 peripheral interface adapter: two ports, each with two control lines and an interrupt output.
#pragma once

#include "chips/adapter_port.h"
#include "machine/byte_lanes.h"

namespace qova {

constexpr int max_pia_chips = 8;

// Any function may be null.
struct PiaInterface {
    ReadHandler8 in_a_func = nullptr;
    ReadHandler8 in_b_func = nullptr;

    // Asked when a control register is read.
    ReadHandler8 in_ca1_func = nullptr;
    ReadHandler8 in_cb1_func = nullptr;
    ReadHandler8 in_ca2_func = nullptr;
    ReadHandler8 in_cb2_func = nullptr;

    WriteHandler8 out_a_func = nullptr;
    WriteHandler8 out_b_func = nullptr;
    WriteHandler8 out_ca2_func = nullptr;
    WriteHandler8 out_cb2_func = nullptr;

    // Outputs that name the same function, on any of the chips, are wired together.
    void (*irq_a_func)(bool asserted) = nullptr;
    void (*irq_b_func)(bool asserted) = nullptr;
};

enum class PiaAddressing {
    standard,   // port A, control A, port B, control B
    alternate,  // port A, port B, control A, control B
};

void pia_config(int which, PiaAddressing addressing, const PiaInterface& intf);

// Both act on all chips, and call none of their functions.
void pia_unconfig();
void pia_reset();

u8 pia_read(int which, u32 offset);
void pia_write(int which, u32 offset, u8 data);

void pia_set_input_a(int which, u8 data);
void pia_set_input_b(int which, u8 data);
void pia_set_input_ca1(int which, bool level);
void pia_set_input_ca2(int which, bool level);
void pia_set_input_cb1(int which, bool level);
void pia_set_input_cb2(int which, bool level);
u8 pia_get_input(int which, AdapterInput input);

// On a 16-bit bus, put these two through lsb_read<>, msb_write<> and the like.

template <int which>
u8 pia_register_read(u32 offset) {
    return pia_read(which, offset);
}

template <int which>
void pia_register_write(u32 offset, u8 data) {
    pia_write(which, offset, data);
}

// For inputs that another CPU drives: pia_input_write<0, pia_set_input_ca1>.

template <int which, auto set_input>
void pia_input_write(u32 /*offset*/, u8 data) {
    set_input(which, data);
}

template <int which, AdapterInput input>
u8 pia_input_read(u32 /*offset*/) {
    return pia_get_input(which, input);
}

}  // namespace qova
