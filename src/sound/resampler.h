// Brings one mixer channel's samples to the output rate, and adds them to an accumulator.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "sound/fir_filter.h"

namespace qova {

// One side of the output, as sums that are not yet clipped. Positions wrap around.
constexpr u32 mix_ring_size = 8192;
using MixRing = std::array<i32, mix_ring_size>;

// How far the output has got between two source samples.
struct ResamplePhase {
    u64 frac = 0;   // without a filter: 16.16, the whole part being samples still to skip
    i64 pivot = 0;  // with one: a running balance of the two rates
};

struct Resampler {
    u32 from_rate = 0;
    u32 to_rate = 0;
    u32 lowpass_designed = 0;
    u64 step = 0;  // source samples an output sample, 16.16
    std::optional<FirFilter> filter;

    ResamplePhase phase;
    std::array<FirState, 2> states;  // left and right
    bool clear_states = false;       // before the filter is next used
};

// Keeps the filter when nothing has changed. `lowpass` is a cut-off in Hz, or 0 for none but what the
// rates call for.
void mix_setup_resampler(Resampler& resampler, u32 from_rate, u32 to_rate, u32 lowpass);

struct MixTarget {
    MixRing& ring;
    int side;
    u32 position;
    u32 room;    // for so many samples
    i32 factor;  // 256 leaves a sample as it is
};

struct Resampled {
    size_t used = 0;
    u32 made = 0;
};

// Goes on until the source or the room is used up. `Sample` is i8 or i16.
template <class Sample>
Resampled mix_resample(Resampler& resampler, std::span<const Sample> source, const MixTarget& target);

// The most taps that a filter has, and so the number of silent samples that empties it.
constexpr int mix_filter_order = 31;

}  // namespace qova
