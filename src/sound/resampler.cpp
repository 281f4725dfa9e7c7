// The mixer's ways from one rate to another: a copy, the nearest sample, or through the filter.
#include "sound/resampler.h"

#include <algorithm>

#include "options/run_options.h"

namespace qova {
namespace {

// Scales source samples by a channel's factor and adds them to a ring, leaving the phase ready for
// the next call to continue seamlessly. Setup must come first: it derives the step and the
// optional filter from the rates, and their presence or equality decides which of the three ways
// is taken. Each way reports how many samples it used and made, which the caller needs to advance.
constexpr int fraction_bits = 16;

// The sample on the 16-bit scale, times the factor: 256 times its contribution.
template <class Sample>
i32 amplify(Sample sample, i32 factor) {
    // An 8-bit 100 at factor 256 becomes 6553600, which the later division by 256 brings to 25600;
    // a 16-bit 1000 comes back as 1000.
    return sample * factor * (sizeof(Sample) == 1 ? 256 : 1);
}

i32& output(const MixTarget& target, u32 index) {
    return target.ring[(target.position + index) % mix_ring_size];
}

// In stretches that do not wrap, which the compiler can turn into vector code.
template <class Sample>
Resampled copy(std::span<const Sample> source, const MixTarget& target) {
    const auto count = static_cast<u32>(std::min<size_t>(source.size(), target.room));
    const i32 factor = target.factor;
    for (u32 done = 0; done < count;) {
        const u32 start = (target.position + done) % mix_ring_size;
        const u32 stretch = std::min(count - done, mix_ring_size - start);
        const Sample* from = &source[done];
        i32* to = &target.ring[start];
        for (u32 i = 0; i < stretch; ++i) to[i] += amplify(from[i], factor) >> 8;
        done += stretch;
    }
    return {count, count};
}

template <class Sample>
Resampled pick_nearest(Resampler& resampler, std::span<const Sample> source, const MixTarget& target) {
    u64& position = resampler.phase.frac;
    u32 made = 0;
    // The whole part of the position picks the sample, without rounding up. With a step of 4.0 and
    // 10 source samples it takes 0, 4 and 8 and stops at 12; 10 count as used, and 2 remain to be
    // skipped.
    for (; (position >> fraction_bits) < source.size() && made < target.room; position += resampler.step) {
        output(target, made++) += amplify(source[position >> fraction_bits], target.factor) >> 8;
    }
    // What a step took beyond the end is skipped at the start of the next call.
    const u64 used = std::min<u64>(position >> fraction_bits, source.size());
    position -= used << fraction_bits;
    return {used, made};
}

// The filter runs at the higher of the two rates.
template <class Sample>
Resampled filter(Resampler& resampler, std::span<const Sample> source, const MixTarget& target) {
    const FirFilter& fir = *resampler.filter;
    FirState& state = resampler.states[target.side];
    i64& pivot = resampler.phase.pivot;

    Resampled done;
    while (done.used < source.size() && done.made < target.room) {
        // The factor is applied before the filter, so a change of level blends in as older values
        // leave the ring.
        fir_push(fir, state, amplify(source[done.used], target.factor) / 256);
        if (resampler.from_rate >= resampler.to_rate) {
            ++done.used;
            // From 3 to 1, say, the pivot runs 0, 2, 1, 0, 2: the first push gives an output, the
            // next two give none.
            pivot -= resampler.to_rate;
            if (pivot >= 0) continue;
            pivot += resampler.from_rate;
        } else {
            // A source sample is pushed again until the pivot rises above 0. When the rate
            // doubles, that settles at two pushes for each sample.
            pivot += resampler.from_rate;
            if (pivot > 0) {
                pivot -= resampler.to_rate;
                ++done.used;
            }
        }
        output(target, done.made++) += fir_apply(fir, state);
    }
    return done;
}

std::optional<FirFilter> design_filter(u32 from_rate, u32 to_rate, u32 lowpass) {
    if (!run_options.use_filter || from_rate == 0 || to_rate == 0) return std::nullopt;
    if (from_rate == to_rate && lowpass == 0) return std::nullopt;

    u32 cutoff = std::min(from_rate, to_rate) / 2;
    if (lowpass != 0) cutoff = std::min(cutoff, lowpass);
    // The filter's own rate is the higher one, so 22050 to 44100 Hz gives 11025 / 44100 = 0.25.
    // Halving the lower rate keeps the fraction within 0.5.
    return fir_lowpass_create(static_cast<double>(cutoff) / std::max(from_rate, to_rate), mix_filter_order);
}

}  // namespace

void mix_setup_resampler(Resampler& resampler, u32 from_rate, u32 to_rate, u32 lowpass) {
    if (from_rate != resampler.from_rate || to_rate != resampler.to_rate ||
        lowpass != resampler.lowpass_designed) {
        resampler.from_rate = from_rate;
        resampler.to_rate = to_rate;
        resampler.lowpass_designed = lowpass;
        // `to_rate` must not be 0.
        resampler.step = (u64{from_rate} << fraction_bits) / to_rate;
        resampler.filter = design_filter(from_rate, to_rate, lowpass);
    }
    // Without a filter the request stays pending until a setup that has one.
    if (resampler.filter && resampler.clear_states) {
        resampler.clear_states = false;
        resampler.states = {};
    }
}

template <class Sample>
Resampled mix_resample(Resampler& resampler, std::span<const Sample> source, const MixTarget& target) {
    // Tested before the rates, because equal rates with a low-pass set still need the filter.
    if (resampler.filter) return filter(resampler, source, target);
    if (resampler.from_rate == resampler.to_rate) return copy(source, target);
    return pick_nearest(resampler, source, target);
}

// The template's body is visible only here, so both sample types are instantiated for other files
// to link to.
template Resampled mix_resample(Resampler&, std::span<const i8>, const MixTarget&);
template Resampled mix_resample(Resampler&, std::span<const i16>, const MixTarget&);

}  // namespace qova
