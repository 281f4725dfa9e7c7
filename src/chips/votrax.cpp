// A higher intonation plays a phoneme's recording a little faster and louder.
#include "chips/votrax.h"

#include <array>
#include <string_view>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "sound/mixer.h"
#include "sound/samples.h"

namespace qova {
namespace {

// Also the names of the files.
// clang-format off
constexpr std::string_view votrax_phoneme_names[64] = {
    "EH3", "EH2", "EH1", "PA0", "DT",  "A1",  "A2",  "ZH",
    "AH2", "I3",  "I2",  "I1",  "M",   "N",   "B",   "V",
    "CH",  "SH",  "Z",   "AW1", "NG",  "AH1", "OO1", "OO",
    "L",   "K",   "J",   "H",   "G",   "F",   "D",   "S",
    "A",   "AY",  "Y1",  "UH3", "AH",  "P",   "O",   "I",
    "U",   "Y",   "T",   "R",   "E",   "W",   "AE",  "AE1",
    "AW2", "UH2", "UH1", "UH",  "O2",  "O1",  "IU",  "U1",
    "THV", "TH",  "ER",  "EH",  "E1",  "AW",  "PA1", "STOP",
};
// clang-format on

constexpr u32 stop_phoneme = 63;
// Each intonation step adds 256 Hz to this rate and about 3 to the volume, so intonation 3 plays
// at 8768 Hz and volume 239.
constexpr u32 base_frequency = 8000;
constexpr int base_volume = 230;

struct Votrax {
    SampleSet samples;
    // Indexed by phoneme like `samples`; an entry stays empty when its recording is missing or not
    // 16-bit.
    std::array<std::vector<i16>, std::size(votrax_phoneme_names)> words;  // of the 16-bit recordings
    int channel = 0;
};

Votrax votrax;

// The files keep their 16-bit samples as little-endian bytes.
std::vector<i16> words_of(const WaveSample& recording) {
    // The division rounds down, so an odd last byte is dropped and the loads stay inside the data.
    std::vector<i16> words(recording.data.size() / 2);
    for (size_t n = 0; n < words.size(); ++n) {
        words[n] = static_cast<i16>(load_le<u16>(&recording.data[2 * n]));
    }
    return words;
}

}  // namespace

void votrax_start(int channel) {
    // Playback has to end before the assignment below replaces the buffers that the mixer may
    // still be reading.
    votrax_stop();
    votrax = {.samples = load_samples(votrax_phoneme_names, "votrax"), .channel = channel};
    for (size_t phoneme = 0; phoneme < votrax.samples.size(); ++phoneme) {
        const std::optional<WaveSample>& recording = votrax.samples[phoneme];
        if (recording && recording->resolution == 16) votrax.words[phoneme] = words_of(*recording);
    }
}

void votrax_stop() {
    // The mixer plays straight from the recordings.
    if (!votrax.samples.empty()) mix_halt_sample(votrax.channel);
    votrax.samples = {};
    votrax.words = {};
}

// For 0x45 the phoneme is 5, "A1", and the intonation is 1, which gives 8256 Hz and volume 233.
void votrax_write(u8 data) {
    const u32 phoneme = bits(data, 0, 6);
    const int intonation = data >> 6;
    error_log_printf("Speech : %s at intonation %d\n", votrax_phoneme_names[phoneme].data(), intonation);

    // This comes before the check for samples, so the stop code halts the channel whether or not
    // it has a recording of its own. A different phoneme without a recording returns below and
    // leaves the current sound playing.
    if (phoneme == stop_phoneme) mix_halt_sample(votrax.channel);
    if (votrax.samples.empty() || !votrax.samples[phoneme]) return;

    const WaveSample& recording = *votrax.samples[phoneme];
    const u32 frequency = base_frequency + 256 * intonation;
    mix_set_channel_volume(votrax.channel, base_volume + intonation * 800 / 255);
    if (recording.resolution == 16) {
        mix_start_sample_16(votrax.channel, votrax.words[phoneme], frequency, false);
    } else {
        const std::vector<u8>& bytes = recording.data;
        // The bytes are reinterpreted as signed samples in place, so `votrax.samples` must outlive
        // the playback.
        mix_start_sample_8(votrax.channel, {reinterpret_cast<const i8*>(bytes.data()), bytes.size()},
                           frequency, false);
    }
}

bool votrax_status() {
    return mix_sample_active(votrax.channel);
}

}  // namespace qova
