// The Delta-T (ADPCM-B) unit: one voice that plays 4-bit samples at any rate, and can loop them.
#pragma once

#include <array>

#include "sound/ym2610/pan_buses.h"
#include "sound/ym2610/sample_rom.h"

namespace qova {

constexpr i32 deltat_min_step_size = 127;

struct DeltaTUnit {
    SampleRom memory;
    double freqbase = 0;
    std::array<u8, 16> regs{};

    u8 portstate = 0;  // the start and repeat bits while playing, else 0
    u8 pan = pan_both;
    u8 volume = 0;
    u16 delta = 0;  // the rate register
    u32 step = 0;   // the same in nibbles an output sample, 16.16
    u32 start = 0;  // byte addresses
    u32 end = 0;

    u8 now_data = 0;
    u32 now_addr = 0;  // in nibbles
    u32 now_step = 0;  // the 16-bit fraction of a nibble
    i32 acc = 0;       // the decoded sample, 16 bits
    i32 adpcmd = deltat_min_step_size;

    // The output walks in a straight line from the middle of one pair of samples to that of the next.
    i32 next_leveling = 0;  // where it is going
    i32 adpcml = 0;         // where it is, times `volume`
    i32 resample_step = 0;  // its slope
    i32 volume_w_step = 0;  // the slope for a rise of 1
};

void deltat_reset_unit(DeltaTUnit& unit, double freqbase);
void deltat_write_register(DeltaTUnit& unit, int reg, u8 value);

// True when the sample came to its end.
bool deltat_render(DeltaTUnit& unit, PanBuses& buses);

// Brings the saved fields into range, and works out the others from them.
void deltat_restore_after_load(DeltaTUnit& unit);

}  // namespace qova
