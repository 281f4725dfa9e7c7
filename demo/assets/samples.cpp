// Each encoder runs the chip's decoder alongside, and picks the nibble that brings it nearest to the wave.
#include "samples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "image.h"

namespace qova::demo {
namespace {

constexpr size_t page_bytes = 256;
constexpr double adpcm_a_rate = 8'000'000 / 432.0;

// Values from -1 to 1.
using Wave = std::vector<double>;

double sine(double turns) {
    return std::sin(2 * std::numbers::pi * turns);
}

// Bit 3 of a nibble is the sign; the rest give the change as 1, 3, ... 15 eighths of the step.
u8 nearest_nibble(int difference, int step) {
    return static_cast<u8>((difference < 0 ? 8 : 0) | std::min(7, std::abs(difference) * 4 / step));
}

int change_of(u8 nibble, int step) {
    const int size = step * (2 * (nibble & 7) + 1) / 8;
    return nibble & 8 ? -size : size;
}

class AdpcmAEncoder {
public:
    u8 encode(double value) {
        // The decoder wraps around at 12 bits, so leave room for it to overshoot.
        constexpr int full_scale = 1400;
        constexpr int index_changes[] = {-1, -1, -1, -1, 2, 5, 7, 9};
        const int step = static_cast<int>(16 * std::pow(1.1, index_));
        const u8 nibble = nearest_nibble(static_cast<int>(value * full_scale) - level_, step);
        level_ += change_of(nibble, step);
        index_ = std::clamp(index_ + index_changes[nibble & 7], 0, 48);
        return nibble;
    }

private:
    int level_ = 0;
    int index_ = 0;
};

class DeltaTEncoder {
public:
    u8 encode(double value) {
        constexpr int full_scale = 28000;
        constexpr int step_factors[] = {57, 57, 57, 57, 77, 102, 128, 153};
        const u8 nibble = nearest_nibble(static_cast<int>(value * full_scale) - level_, step_);
        level_ = std::clamp(level_ + change_of(nibble, step_), -32768, 32767);
        step_ = std::clamp(step_ * step_factors[nibble & 7] / 64, 127, 24576);
        return nibble;
    }

private:
    int level_ = 0;
    int step_ = 127;
};

template <class Encoder>
Sample append(std::vector<u8>& rom, Wave wave) {
    constexpr size_t page_samples = 2 * page_bytes;
    wave.resize((wave.size() + page_samples - 1) / page_samples * page_samples);
    const auto first_page = static_cast<u16>(rom.size() / page_bytes);
    Encoder encoder;
    for (size_t index = 0; index < wave.size(); index += 2) {
        const u8 high = encoder.encode(wave[index]);
        rom.push_back(static_cast<u8>(high << 4 | encoder.encode(wave[index + 1])));
    }
    return {first_page, static_cast<u16>(rom.size() / page_bytes - 1)};
}

// Calls `voice(seconds, white noise)` for each sample, and fades its result in and out so that it never
// clicks.
template <class Voice>
Wave percussion(double seconds, Voice voice) {
    Wave wave(static_cast<size_t>(seconds * adpcm_a_rate));
    for (int index = 0; index < std::ssize(wave); ++index) {
        const double time = index / adpcm_a_rate;
        const double fade = std::min({1.0, time / 0.001, (seconds - time) / 0.02});
        wave[index] = std::clamp(voice(time, hash_noise(index, 1) * 2 - 1), -1.0, 1.0) * fade;
    }
    return wave;
}

Wave kick() {
    return percussion(0.24, [](double time, double) {
        return sine(50 * time + 3.2 * (1 - std::exp(-time * 38))) * std::exp(-time * 11);
    });
}

Wave snare() {
    return percussion(0.26, [soft = 0.0](double time, double noise) mutable {
        soft = std::lerp(soft, noise, 0.65);
        return 0.7 * soft * std::exp(-time * 15) + 0.5 * sine(185 * time) * std::exp(-time * 28);
    });
}

Wave hat() {
    return percussion(0.07, [last = 0.0](double time, double noise) mutable {
        const double hiss = noise - last;
        last = noise;
        return 0.3 * hiss * std::exp(-time * 55);
    });
}

Wave explosion() {
    return percussion(0.9, [rumble = 0.0](double time, double noise) mutable {
        rumble = std::lerp(rumble, noise, 0.03 + 0.4 * std::exp(-time * 9));
        return 2.6 * rumble * std::exp(-time * 3.2);
    });
}

// Soft sawtooth voices, a little out of tune with each other. Each makes a whole number of waves and starts
// at zero, like the decoder, so the loop has no seam.
Wave pad() {
    constexpr int root_waves = 256;
    constexpr int voices[] = {root_waves, root_waves + 1, root_waves * 3 / 2, root_waves * 3 / 2 - 2,
                              root_waves * 2 - 1};
    Wave wave(root_waves * pad_period);
    for (size_t index = 0; index < wave.size(); ++index) {
        const double position = static_cast<double>(index) / static_cast<double>(wave.size());
        for (const int waves : voices) {
            for (int harmonic = 1; harmonic <= 5; ++harmonic) {
                wave[index] += 0.14 * sine(position * waves * harmonic) / std::pow(harmonic, 1.5);
            }
        }
    }
    return wave;
}

}  // namespace

SampleRom make_sample_rom() {
    SampleRom rom;
    rom.kick = append<AdpcmAEncoder>(rom.bytes, kick());
    rom.snare = append<AdpcmAEncoder>(rom.bytes, snare());
    rom.hat = append<AdpcmAEncoder>(rom.bytes, hat());
    rom.explosion = append<AdpcmAEncoder>(rom.bytes, explosion());
    rom.pad = append<DeltaTEncoder>(rom.bytes, pad());
    return rom;
}

}  // namespace qova::demo
