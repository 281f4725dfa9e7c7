// The cost of one frame of sound, from the YM2610's registers through the mixer to the output.
#include <benchmark/benchmark.h>

#include "support/ym2610_scene.h"

namespace qova {
namespace {

constexpr int sample_length = 4000;  // blocks of 256 bytes: nearly two minutes

void ym2610_frame(benchmark::State& state, void (*play)()) {
    Ym2610Machine machine;
    if (!machine.start_sound()) return state.SkipWithError("the sound system did not start");

    ym2610_set(7, 0x3f);  // after a reset the noise runs at its fastest, heard or not

    for (int frame = 0; auto _ : state) {
        // The ADPCM-A samples last for longer than this.
        if (frame++ % 3600 == 0) play();
        sound_system_update();
        fake_osd.samples.clear();
    }
}

void play_adpcm() {
    ym2610_play_adpcm(sample_length);
}

void play_everything() {
    ym2610_play_fm();
    ym2610_play_ssg();
    play_adpcm();
}

BENCHMARK_CAPTURE(ym2610_frame, silence, [] {});
BENCHMARK_CAPTURE(ym2610_frame, fm, ym2610_play_fm);
BENCHMARK_CAPTURE(ym2610_frame, ssg, ym2610_play_ssg);
BENCHMARK_CAPTURE(ym2610_frame, adpcm, play_adpcm);
BENCHMARK_CAPTURE(ym2610_frame, everything, play_everything);

}  // namespace
}  // namespace qova
