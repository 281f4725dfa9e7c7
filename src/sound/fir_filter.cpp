// Design and evaluation of the resampling filter.
#include "sound/fir_filter.h"

#include <cmath>

namespace qova {
namespace {

// Designs a low-pass as one half of a symmetric set of taps, scaled to sum to one, and runs it
// over a ring of recent inputs. Coefficients are stored times 32768, and the weighted sum is
// shifted down by the same 15 bits.
constexpr int fraction_bits = 15;
constexpr double unity = 1 << fraction_bits;
constexpr double pi = 3.1415927;

}  // namespace

FirFilter fir_lowpass_create(double cutoff, int order) {
    FirFilter filter;
    int half = (order - 1) / 2;

    double gain = 2 * cutoff;
    filter.coef[0] = static_cast<i32>(gain * unity);
    for (int j = 1; j <= half; ++j) {
        const double sinc = std::sin(j * cutoff * (2 * pi)) / (j * pi);
        const double hamming = 0.54 - 0.46 * std::cos((half + j) * (2 * pi) / (order - 1));
        const double tap = sinc * hamming;
        filter.coef[j] = static_cast<i32>(tap * unity);
        gain += 2 * tap;
    }

    // A constant is to pass unchanged.
    for (i32& coefficient : filter.coef) {
        if (coefficient != 0) coefficient = static_cast<i32>(coefficient / gain);
    }

    while (half > 0 && filter.coef[half] == 0) --half;
    // At a cutoff of 0.5 the outer taps all come to 0, and a single tap is left.
    filter.taps = 2 * half + 1;
    return filter;
}

i32 fir_apply(const FirFilter& filter, const FirState& state) {
    const u32 last = filter.taps - 1;
    u32 newer = state.index;
    u32 older = state.index;
    i64 sum = 0;
    for (u32 k = filter.taps / 2; k > 0; --k) {
        // The place after the newest value holds the oldest. Both ends walk inwards until `newer`
        // stands on the centre.
        older = older == last ? 0 : older + 1;
        sum += (i64{state.ring[older]} + state.ring[newer]) * filter.coef[k];
        newer = newer == 0 ? last : newer - 1;
    }
    sum += i64{state.ring[newer]} * filter.coef[0];
    return static_cast<i32>(sum >> fraction_bits);
}

}  // namespace qova
