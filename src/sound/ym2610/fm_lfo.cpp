// Cuts the LFO's triangle wave into runs of equal value.
#include "sound/ym2610/fm_lfo.h"

#include <algorithm>

namespace qova {
namespace {

constexpr int fraction_bits = 23;
constexpr u32 fraction_mask = (1 << fraction_bits) - 1;

constexpr i32 lfo_wave(u32 position) {
    return static_cast<i32>(position < 256 ? position : 512 - position) * 256;
}

}  // namespace

std::span<const LfoRun> fm_lfo_step(FmLfo& lfo, std::span<LfoRun> room) {
    size_t count = 0;
    for (auto left = static_cast<u32>(room.size()); left > 0; left -= room[count++].samples) {
        if (lfo.lfo_step == 0) {
            room[count] = {0, 0, left};
            continue;
        }
        // The wave moves only when the counter's top nine bits do: after a run's first sample, as many steps
        // as fit in what the fraction has left before it carries (~first & fraction_mask) keep its value.
        const u32 first = lfo.lfo_counter + lfo.lfo_step;
        const u32 samples = std::min((~first & fraction_mask) / lfo.lfo_step + 1, left);
        const i32 wave = lfo_wave(first >> fraction_bits);
        room[count] = {wave, wave - 0x8000, samples};
        lfo.lfo_counter += samples * lfo.lfo_step;
    }
    return room.first(count);
}

}  // namespace qova
