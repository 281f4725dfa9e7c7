// The low-pass that resampling runs through: a windowed sinc, symmetric, in 1.15 fixed point.
#pragma once

#include <array>

#include "base/types.h"

namespace qova {

constexpr u32 fir_max_taps = 51;

struct FirFilter {
    std::array<i32, fir_max_taps / 2 + 1> coef{};  // from the centre outwards
    u32 taps = 1;                                  // always odd
};

// The latest input values, as many as the filter has taps. A new state is silent.
struct FirState {
    u32 index = 0;  // of the newest
    std::array<i32, fir_max_taps> ring{};
};

// `cutoff` is a fraction of the sample rate, up to 0.5. The filter has at most `order` taps,
// which must not exceed `fir_max_taps`.
FirFilter fir_lowpass_create(double cutoff, int order);

inline void fir_push(const FirFilter& filter, FirState& state, i32 value) {
    if (++state.index >= filter.taps) state.index = 0;
    state.ring[state.index] = value;
}

// The output for the values pushed so far.
i32 fir_apply(const FirFilter& filter, const FirState& state);

}  // namespace qova
