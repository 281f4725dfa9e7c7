// The ADPCM-A unit: six voices that play 4-bit samples at one fixed rate, the chip's clock / 432. Games use
// them for drums and effects.
#pragma once

#include <array>

#include "sound/ym2610/pan_buses.h"
#include "sound/ym2610/sample_rom.h"

namespace qova {

constexpr int adpcma_register_count = 0x30;

struct AdpcmAChannel {
    bool flag = false;  // playing
    u8 pan = pan_both;
    u8 il = 0;      // attenuation, 0-31
    u32 start = 0;  // byte addresses
    u32 end = 0;

    u8 now_data = 0;
    u32 now_addr = 0;    // in nibbles
    u32 now_step = 0;    // the 16-bit fraction of a nibble
    i32 acc = 0;         // the decoded sample, 12 bits
    i32 step_index = 0;  // times 16
    i32 out = 0;         // `acc` at the channel's level

    i32 vol_mul = 0;
    int vol_shift = 0;
};

struct AdpcmAUnit {
    SampleRom pcm_rom;
    u32 step = 0;     // nibbles an output sample, 16.16
    u8 adpcm_tl = 0;  // attenuation of all channels, 0-63
    std::array<u8, adpcma_register_count> adpcm_regs{};
    std::array<AdpcmAChannel, 6> channels;
};

void adpcma_reset(AdpcmAUnit& unit, double freqbase);
void adpcma_write(AdpcmAUnit& unit, int reg, u8 value);

// Bit n of the result says that channel n came to the end of its sample.
u8 adpcma_render(AdpcmAUnit& unit, PanBuses& buses);

// Brings the saved fields into range, and works out the others from them.
void adpcma_restore_after_load(AdpcmAUnit& unit);

}  // namespace qova
