// The FM unit as a whole: six channels, the LFO and the timers, behind registers 0x21-0xb6.
#pragma once

#include <array>

#include "sound/ym2610/fm_channel.h"
#include "sound/ym2610/fm_timers.h"

namespace qova {

constexpr int opn_lfo_register = 0x22;
constexpr int opn_first_slot_register = 0x30;
constexpr int opn_first_channel_register = 0xb0;
constexpr int opn_first_pan_register = 0xb4;
constexpr int opn_last_register = 0xb6;
constexpr int opn_port_b = 0x100;  // added to a register's number for channels 3-5

// In 3-slot mode, operators 1 to 3 of channel 2 have a pitch each.
struct Slot3State {
    std::array<u32, 3> fc{};
    std::array<u8, 3> kcode{};
    u8 fn_latch = 0;
};

struct OpnState {
    int index = 0;  // the chip's number, for the log
    std::array<FmChannel, 6> channels;
    Slot3State three_slot;
    u8 fn_latch = 0;  // block and upper F-number bits, waiting for the lower ones
    FmLfo lfo;
    FmTimerState st;
    OpnRateTables rates;
};

void opn_mode_register_write(OpnState& opn, int reg, u8 value);
void opn_slot_register_write(OpnState& opn, int reg, u8 value);

// Lets the operators follow the register writes since the last call. It comes before each rendering.
void fm_refresh_channel(OpnState& opn, int channel);

// What an overflow of timer A does in CSM mode.
void opn_csm_key_on(OpnState& opn);

// The channel and the slot that a register from 0x30 up addresses. One number in four addresses none.
constexpr bool opn_register_exists(int reg) {
    return (reg & 3) != 3;
}

constexpr int opn_channel_of(int reg) {
    return (reg & 3) + (reg & opn_port_b ? 3 : 0);
}

constexpr int opn_slot_of(int reg) {
    return (reg >> 2) & 3;
}

}  // namespace qova
