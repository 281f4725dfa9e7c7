// The look-up tables of the FM unit. It multiplies by adding logarithms: an operator looks up the
// attenuation of its sine, adds that of its envelope, and turns the sum back into a level.
#pragma once

#include <array>

#include "base/types.h"

namespace qova {

// The chip makes one sample every 144 clocks, and its timers count at the same pace.
constexpr int opn_clocks_per_sample = 144;

constexpr u32 fm_sine_length = 1024;
constexpr int fm_key_codes = 32;  // four to an octave

struct FmTables {
    // Attenuation in 1/256 octave, doubled, with the sign in bit 0.
    std::array<u16, fm_sine_length> fm_sin_table;

    // The level for such an attenuation. Thirteen octaves are audible. The zeros after them reach past the
    // largest sum of sine, envelope, total level and LFO, so that operators need not test the index.
    std::array<i16, 22 * 1024> fm_tl_table;
};

const FmTables& fm_tables();

// What depends on the ratio of the chip's own sample rate to the output rate.
struct OpnRateTables {
    double freqbase = 0;  // that ratio; 0 while sound is off

    std::array<std::array<i32, fm_key_codes>, 8> dt_table{};  // phase step offset, by detune and key code
    std::array<i32, 128> eg_rate_table{};                     // envelope step, by rate index plus key scaling
    std::array<u32, 2048> fn_table{};                         // phase step in the top octave, by F-number
    std::array<u32, 8> lfo_freq{};
};

void opn_init_rate_tables(OpnRateTables& tables, int clock, int rate);

// Truncates a step that is not negative. Like the counters they are added to, steps wrap at 32 bits.
constexpr u32 whole_step(double step) {
    return static_cast<u32>(static_cast<u64>(step));
}

}  // namespace qova
