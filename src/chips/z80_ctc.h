// The Z80 CTC: four channels that count down clock cycles or trigger edges, and interrupt through the
// daisy chain when they reach zero.
#pragma once

#include <array>

#include "machine/address_map.h"

namespace qova {

constexpr int max_ctc_chips = 2;

// The arrays have an entry for each chip. Any function may be null.
struct CtcConfig {
    int count = 0;
    std::array<int, max_ctc_chips> clock{};
    std::array<u8, max_ctc_chips> no_timer_mask{};  // channels whose timer nobody listens to
    std::array<void (*)(int state), max_ctc_chips> interrupt_callback{};  // takes Z80_INT_ bits
    std::array<WriteHandler8, max_ctc_chips> zero_count_output0{};        // each gets a 1 and then a 0
    std::array<WriteHandler8, max_ctc_chips> zero_count_output1{};
    std::array<WriteHandler8, max_ctc_chips> zero_count_output2{};
};

void ctc_init(const CtcConfig& config);

// The chip's row of a daisy chain.
void ctc_reset(int which);
int ctc_interrupt_entry(int which);
void ctc_reti(int which);

// Channel numbers are taken modulo 4.
void ctc_write_channel(int which, u32 channel, u8 data);
int ctc_read_channel(int which, u32 channel);
void ctc_trigger_input(int which, u32 channel, bool level);

// In seconds; 0 for a channel that is reset or counts edges.
double ctc_get_period(int which, u32 channel);

template <int which>
u8 ctc_read(u32 offset) {
    return static_cast<u8>(ctc_read_channel(which, offset));
}

template <int which>
void ctc_write(u32 offset, u8 data) {
    ctc_write_channel(which, offset, data);
}

template <int which, int channel>
void ctc_trigger_write(u32 /*offset*/, u8 data) {
    ctc_trigger_input(which, channel, data != 0);
}

}  // namespace qova
