// A WAV file, read and played by the mixer.
#include "base/bits.h"
#include "files/file.h"
#include "sound/mixer.h"
#include "sound/samples.h"
#include "support/fake_osd.h"
#include "support/wav_file.h"
#include "target.h"

namespace qova {
namespace {

std::vector<Bytes> wav_seeds() {
    return {wav_file(noise(101, 1)), wav_file(noise(200, 2), {.rate = 96000, .bits = 16})};
}

bool run_wav(Input input) {
    const std::optional<WaveSample> wave = load_wav_sample(*open_memory_file({input.begin(), input.end()}));
    if (!wave) return false;

    // Opened at the first valid wave and then shared by all later inputs, so that channels are not
    // used up.
    static const int channel = mix_open_channel(mixer_level_word(100));
    // The length of the input chooses: 48 bytes loop, 49 do not.
    const bool loop = input.size() % 4 == 0;
    const std::vector<i8> narrow(wave->data.begin(), wave->data.end());
    std::vector<i16> wide;
    // An odd byte at the end is left out: 5 bytes give two samples, from places 0 and 2.
    for (size_t at = 0; at + 1 < narrow.size(); at += 2) wide.push_back(load_le<u16>(&wave->data[at]));
    if (wave->resolution == 8) {
        mix_start_sample_8(channel, narrow, wave->frequency, loop);
    } else {
        mix_start_sample_16(channel, wide, wave->frequency, loop);
    }
    mix_frame_end();
    // A looping sample could otherwise play on into the next input, which uses the same channel.
    mix_halt_sample(channel);
    fake_osd.samples.clear();
    return true;
}

}  // namespace

const FuzzTarget wav_target = {"wav", wav_seeds, run_wav, BoardSetup{.sound = true}};

}  // namespace qova
