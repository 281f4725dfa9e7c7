// The AY-3-8910's sound registers and its sample loop.
#include "sound/ay8910/psg_chip.h"

#include <algorithm>

#include "base/bits.h"

namespace qova {
namespace {

constexpr int sample_bits = 15;
constexpr i32 one_sample = 1 << sample_bits;
constexpr i32 longest_period = 0x7fffffff;

constexpr int noise_period_register = 6;
constexpr int first_volume_register = 8;
constexpr int envelope_period_register = 11;

constexpr u8 register_masks[psg_register_count] = {
    0xff, 0x0f, 0xff, 0x0f, 0xff, 0x0f, 0x1f, 0xff, 0x1f, 0x1f, 0x1f, 0xff, 0xff, 0x0f, 0xff, 0xff,
};

// Bits of the enable register for channel A; those of B and C follow.
constexpr u8 tone_off = 0x01;
constexpr u8 noise_off = 0x08;
constexpr u8 all_noise_off = 0x38;

constexpr u8 volume_from_envelope = 0x10;

constexpr u8 shape_hold = 0x01;
constexpr u8 shape_alternate = 0x02;
constexpr u8 shape_attack = 0x04;
constexpr u8 shape_continue = 0x08;
constexpr u8 top_step = 31;

constexpr u32 noise_taps = 0x28000;

// 1.5 dB a step. The envelope uses all steps, a volume register every second one.
constexpr auto vol_table = [] {
    std::array<i32, top_step + 1> table{};
    double level = 32767;
    for (int step = top_step; step > 0; --step) {
        table[step] = static_cast<i32>(level + 0.5);
        level /= 1.188502227;
    }
    return table;
}();

// Periods

i32 clamp_time(i64 time) {
    return static_cast<i32>(std::clamp<i64>(time, 1, longest_period));
}

// A period of 0 is as long as one of 1, except that the envelope's is half as long.

i32 tone_period(const PsgChip& chip, int channel) {
    return clamp_time(std::max<i64>(load_le<u16>(&chip.regs[2 * channel]), 1) * chip.update_step);
}

i32 noise_period(const PsgChip& chip) {
    return clamp_time(std::max<i64>(chip.regs[noise_period_register], 1) * chip.update_step);
}

i32 envelope_period(const PsgChip& chip) {
    const i64 value = load_le<u16>(&chip.regs[envelope_period_register]);
    return clamp_time(value == 0 ? chip.update_step / 2 : value * chip.update_step);
}

// The time that has passed since the last edge counts towards the new period.
void change_period(PsgCounter& counter, i32 period) {
    counter.count = clamp_time(i64{counter.count} + period - counter.period);
    counter.period = period;
}

void restore_counter(PsgCounter& counter, i32 period) {
    counter = {period, clamp_time(counter.count)};
}

// The generators

// Moves on by `time`, and gives the part of it in which the wave was high.
inline i32 run_tone(PsgTone& tone, i32 time) {
    i32 high = 0;
    while (tone.count <= time) {
        high += tone.output * tone.count;
        time -= tone.count;
        tone.output ^= 1;
        tone.count = tone.period;
    }
    tone.count -= time;
    return high + tone.output * time;
}

// Moves on until the output changes, but by `time` at most, and gives the time that has passed.
inline i32 run_noise(PsgNoise& noise, i32 time) {
    i32 left = time;
    while (noise.count <= left) {
        left -= noise.count;
        noise.count = noise.period;
        const bool changes = bit(noise.rng, 0) != bit(noise.rng, 1);
        noise.rng = (noise.rng ^ (bit(noise.rng, 0) ? noise_taps : 0)) >> 1;
        if (changes) {
            noise.output ^= 1;
            return time - left;
        }
    }
    noise.count -= left;
    return time;
}

void restart_envelope(PsgEnvelope& envelope, u8 shape) {
    envelope.count = envelope.period;
    envelope.count_env = top_step;
    envelope.attack = shape & shape_attack ? top_step : 0;
    envelope.holding = false;
}

void end_envelope_cycle(PsgEnvelope& envelope, u8 shape) {
    if (!(shape & shape_continue)) {
        envelope.attack = 0;
        envelope.count_env = 0;
        envelope.holding = true;
    } else if (shape & shape_hold) {
        if (shape & shape_alternate) envelope.attack ^= top_step;
        envelope.count_env = 0;
        envelope.holding = true;
    } else {
        // Bit 5 tells whether an odd number of cycles has gone by.
        if ((shape & shape_alternate) && bit(envelope.count_env, 5)) envelope.attack ^= top_step;
        envelope.count_env &= top_step;
    }
}

// Moves on by one sample. True when that took a step.
inline bool run_envelope(PsgEnvelope& envelope, u8 shape) {
    if (envelope.holding) return false;
    envelope.count -= one_sample;
    if (envelope.count > 0) return false;

    for (; envelope.count <= 0; envelope.count += envelope.period) --envelope.count_env;
    if (envelope.count_env < 0) end_envelope_cycle(envelope, shape);
    return true;
}

// The sample loop

std::array<i32, psg_channels> amplitudes(const PsgChip& chip) {
    std::array<i32, psg_channels> result;
    for (int channel = 0; channel < psg_channels; ++channel) {
        const u8 volume = chip.regs[first_volume_register + channel];
        const int fixed_step = volume == 0 ? 0 : 2 * volume + 1;
        const int envelope_step = chip.envelope.count_env ^ chip.envelope.attack;
        result[channel] = vol_table[volume & volume_from_envelope ? envelope_step : fixed_step];
    }
    return result;
}

// A generator that nobody hears is given so much time that it makes no edge in this block.
void idle_unheard_generators(PsgChip& chip, i32 block_time) {
    const auto idle = [block_time](PsgCounter& counter) {
        if (counter.count <= block_time) counter.count += block_time;
    };
    const u8 enable = chip.regs[psg_enable_register];
    for (int channel = 0; channel < psg_channels; ++channel) {
        PsgTone& tone = chip.tones[channel];
        const bool off = enable & (tone_off << channel);
        if (off) tone.output = 1;
        if (off || chip.regs[first_volume_register + channel] == 0) idle(tone);
    }
    if ((enable & all_noise_off) == all_noise_off) idle(chip.noise);
}

// Moves on by one sample. A channel is high while both its tone and, if it uses that, the noise are.
inline std::array<i32, psg_channels> high_times(PsgChip& chip) {
    std::array<i32, psg_channels> high{};
    for (i32 left = one_sample; left > 0;) {
        const u8 open_gates = chip.noise.output ? all_noise_off : chip.regs[psg_enable_register];
        const i32 time = run_noise(chip.noise, left);
#pragma GCC unroll 3
        for (int channel = 0; channel < psg_channels; ++channel) {
            const i32 tone_high = run_tone(chip.tones[channel], time);
            if (open_gates & (noise_off << channel)) high[channel] += tone_high;
        }
        left -= time;
    }
    return high;
}

}  // namespace

void psg_chip_set_clock(PsgChip& chip, int clock, int sample_rate) {
    chip.update_step = clamp_time(i64{sample_rate} * one_sample * 8 / std::max(clock, 1));
}

void psg_chip_reset(PsgChip& chip) {
    for (PsgTone& tone : chip.tones) tone.output = 0;
    chip.noise.output = 1;
    chip.noise.rng = 1;
    for (int reg = 0; reg < psg_first_port_register; ++reg) psg_chip_write(chip, reg, 0);
}

void psg_chip_write(PsgChip& chip, int reg, u8 value) {
    chip.regs[reg] = value & register_masks[reg];
    if (reg < noise_period_register) {
        change_period(chip.tones[reg / 2], tone_period(chip, reg / 2));
    } else if (reg == noise_period_register) {
        change_period(chip.noise, noise_period(chip));
    } else if (reg == envelope_period_register || reg == envelope_period_register + 1) {
        change_period(chip.envelope, envelope_period(chip));
    } else if (reg == psg_shape_register) {
        restart_envelope(chip.envelope, value);
    }
}

void psg_chip_render(PsgChip& chip, std::span<const std::span<i16>> buffers) {
    const size_t samples = buffers[0].size();
    idle_unheard_generators(chip, static_cast<i32>(samples * one_sample));

    std::array<i32, psg_channels> amplitude = amplitudes(chip);
    for (size_t i = 0; i < samples; ++i) {
        const std::array<i32, psg_channels> high = high_times(chip);
        if (run_envelope(chip.envelope, chip.regs[psg_shape_register])) amplitude = amplitudes(chip);
#pragma GCC unroll 3
        for (int channel = 0; channel < psg_channels; ++channel) {
            buffers[channel][i] = static_cast<i16>((high[channel] * amplitude[channel]) >> sample_bits);
        }
    }
}

void psg_chip_restore_after_load(PsgChip& chip) {
    for (int reg = 0; reg < psg_register_count; ++reg) chip.regs[reg] &= register_masks[reg];
    for (int channel = 0; channel < psg_channels; ++channel) {
        restore_counter(chip.tones[channel], tone_period(chip, channel));
        chip.tones[channel].output &= 1;
    }
    restore_counter(chip.noise, noise_period(chip));
    chip.noise.output &= 1;
    restore_counter(chip.envelope, envelope_period(chip));
    chip.envelope.count_env &= top_step;
    chip.envelope.attack &= top_step;
}

}  // namespace qova
