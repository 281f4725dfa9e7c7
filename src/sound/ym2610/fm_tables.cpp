// Builds the FM unit's tables from their formulas.
#include "sound/ym2610/fm_tables.h"

#include <algorithm>
#include <cmath>

namespace qova {
namespace {

// Turns formulas into two sets of look-up tables: a fixed pair for sines and levels, and one that
// depends on clock and output rate. The fixed pair is built once, on first use, and its sine
// entries serve as indices into the levels. The other set scales its steps by freqbase and has to
// be filled before registers are decoded through it.
constexpr int steps_per_octave = 256;
// The loudest level, 8168, is still 1 after twelve shifts and would be 0 after thirteen.
constexpr int audible_octaves = 13;

// The detune by key code, in steps of the F-number of block 1.
constexpr u8 opn_dt_base_table[4][fm_key_codes] = {
    {},
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 8, 8},
    {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 16, 16, 16, 16},
    {2, 2, 2, 2,  2,  3,  3,  3,  4,  4,  4,  5,  5,  6,  6,  7,
     8, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 22, 22, 22, 22},
};

// At 8 MHz: 3.98, 5.56, 6.02, 6.37, 6.88, 9.63, 48.1 and 72.2 Hz.
constexpr double opn_lfo_freq_base[8] = {
    307691.45708544, 429840.32698367996, 465402.65619456, 492460.95015936,
    531888.74993664, 744489.6310886401,  3718582.6848768, 5581739.497881601,
};

constexpr int halve_rounding_up(int value) {
    return (value + 1) >> 1;
}

FmTables fm_init_tables() {
    FmTables tables{};
    for (int x = 0; x < steps_per_octave; ++x) {
        const auto exact = static_cast<int>(65536 / std::pow(2.0, (x + 1.0) / steps_per_octave));
        const int level = halve_rounding_up(exact >> 4) << 2;
        for (int octave = 0; octave < audible_octaves; ++octave) {
            // Even entries are positive and odd ones their negatives, so bit 0 of a sine entry
            // picks the sign.
            const int index = 2 * (octave * steps_per_octave + x);
            tables.fm_tl_table[index] = static_cast<i16>(level >> octave);
            tables.fm_tl_table[index + 1] = static_cast<i16>(-(level >> octave));
        }
    }
    for (u32 i = 0; i < fm_sine_length; ++i) {
        // The half-step offset keeps the sine off zero, where the logarithm would be infinite.
        // Entry 0 comes to 4274, and entry 512, its mirror below zero, to 4275.
        const double sine = std::sin((2 * i + 1) * 3.1415927 / fm_sine_length);
        const double octaves = std::log2(1 / std::abs(sine));
        const int attenuation = halve_rounding_up(static_cast<int>(octaves * 2 * steps_per_octave));
        tables.fm_sin_table[i] = static_cast<u16>(2 * attenuation + (sine < 0));
    }
    return tables;
}

// Rates 2 to 63 start at index 34. The speed doubles every four rates, and stops growing at 60.
void fill_envelope_rates(OpnRateTables& tables) {
    constexpr double whole_envelope = 0x4000000;
    // Entries below 34 stay 0, so a rate of 0, whose index is 0, stands still even with the
    // largest key scaling, 31.
    for (int index = 34; index < std::ssize(tables.eg_rate_table); ++index) {
        const int rate = std::min(index - 32, 60);
        // With freqbase 1, rate 4 gives 10 and rate 60 gives 174762. The cap keeps the cast within
        // an i32.
        const double step = tables.freqbase * (1 + (rate & 3) / 4.0) * (1 << (rate >> 2)) / 12288 * 65536;
        tables.eg_rate_table[index] = static_cast<i32>(std::min(step, whole_envelope));
    }
}

}  // namespace

const FmTables& fm_tables() {
    static const FmTables tables = fm_init_tables();
    return tables;
}

void opn_init_rate_tables(OpnRateTables& tables, int clock, int rate) {
    const double freqbase = rate > 0 ? static_cast<double>(clock) / rate / opn_clocks_per_sample : 0;
    tables.freqbase = freqbase;

    for (int detune = 0; detune < 4; ++detune) {
        for (int kcode = 0; kcode < fm_key_codes; ++kcode) {
            // One F-number is worth 64 in block 1: the 4096 of block 7 in fn_table, shifted down
            // by six octaves.
            const auto offset = static_cast<i32>(opn_dt_base_table[detune][kcode] * freqbase * 64);
            tables.dt_table[detune][kcode] = offset;
            tables.dt_table[detune + 4][kcode] = -offset;
        }
    }
    fill_envelope_rates(tables);
    for (u32 i = 0; i < tables.fn_table.size(); ++i) tables.fn_table[i] = whole_step(i * 4096 * freqbase);
    for (u32 i = 0; i < tables.lfo_freq.size(); ++i) {
        tables.lfo_freq[i] = whole_step(opn_lfo_freq_base[i] * freqbase);
    }
}

}  // namespace qova
