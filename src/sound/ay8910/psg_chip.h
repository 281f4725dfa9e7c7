// The sound of an AY-3-8910: three square waves, one noise generator and one envelope.
//
// Time is counted in 1/32768 of an output sample, and from edge to edge. A sample is the share of its time
// that a channel was high, which keeps high notes from aliasing.
#pragma once

#include <array>
#include <span>

#include "base/types.h"

namespace qova {

constexpr int psg_channels = 3;

constexpr int psg_enable_register = 7;
constexpr int psg_shape_register = 13;
constexpr int psg_first_port_register = 14;
constexpr int psg_register_count = 16;

struct PsgCounter {
    i32 period = 0;
    i32 count = 0;  // the time left to the next edge
};

struct PsgTone : PsgCounter {
    i32 output = 0;
};

struct PsgNoise : PsgCounter {
    i32 output = 1;
    u32 rng = 1;
};

struct PsgEnvelope : PsgCounter {
    i32 count_env = 0;  // goes from 31 down to 0
    u8 attack = 0;      // 31 turns that upside down
    bool holding = false;
};

struct PsgChip {
    i32 update_step = 0;  // the length of eight clocks
    std::array<u8, psg_register_count> regs{};
    std::array<PsgTone, psg_channels> tones;
    PsgNoise noise;
    PsgEnvelope envelope;
};

// The periods follow when their registers are next written.
void psg_chip_set_clock(PsgChip& chip, int clock, int sample_rate);

// Leaves the port registers alone. A chip needs this before it can render.
void psg_chip_reset(PsgChip& chip);

void psg_chip_write(PsgChip& chip, int reg, u8 value);

// Fills one buffer for each channel with samples from 0 to 32767.
void psg_chip_render(PsgChip& chip, std::span<const std::span<i16>> buffers);

// Brings the saved fields into range, and works out the periods from the registers.
void psg_chip_restore_after_load(PsgChip& chip);

}  // namespace qova
