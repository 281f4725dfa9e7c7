// The mixer: sixteen channels, each fed by a stream or playing a stored sample, brought to the output rate
// and summed into the frame's sound.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/types.h"

namespace qova {

constexpr int max_mixer_channels = 16;

// A level word says how one output of a chip is mixed: its default level (0-100), its pan, and a gain of
// 1, 2, 4 or 8 as a power of two.
enum MixerPan : u8 { MIXER_PAN_CENTER, MIXER_PAN_LEFT, MIXER_PAN_RIGHT };

constexpr u32 mixer_level_word(u8 level, MixerPan pan = MIXER_PAN_CENTER, u8 gain = 0) {
    return level | pan << 8 | gain << 10;
}

constexpr u32 stereo_level_words(u32 left, u32 right) {
    return left | right << 16;
}

// For the sound system.

[[nodiscard]] bool mix_start();
void mix_stop();
void mix_frame_end();
int mix_get_frame_sample_count();

// The player's levels. Every channel from 0 to 15 takes these calls, claimed or not.

// Empty for a channel that nobody has claimed.
std::string_view mix_get_channel_name(int channel);
int mix_get_level(int channel);
int mix_get_default_level(int channel);
void mix_set_level(int channel, int level);

// The block of the game's settings file: the sixteen default levels, then the sixteen levels. It is loaded
// before the mixer starts, and may be cut short. Levels that were saved for other chips are not used.
using MixerLevelBlock = std::array<u8, 2 * max_mixer_channels>;
void mix_load_levels(std::span<const u8> block);
MixerLevelBlock mix_save_levels();

// For chips and drivers.

// Claims consecutive channels until the run ends, and gives the first. Running out of them is fatal.
int mix_open_channels(std::span<const u32> level_words);
int mix_open_channel(u32 level_word);

// An empty name is replaced by one made from the channel's number.
void mix_set_channel_name(int channel, std::string_view name);

// Volumes are in percent.
void mix_set_channel_volume(int channel, int volume);
void mix_set_channel_balance(int channel, int left_volume, int right_volume);
void mix_set_lowpass_frequency(int channel, u32 frequency);

// While the mixer is disabled the channels go on, unheard.
void mix_global_enable(bool enable);

// For streams.

// How many samples at `rate` the channel needs to finish the frame.
int mix_samples_needed(int channel, int rate);
void mix_feed_stream(int channel, std::span<const i16> samples, int rate);

// Stored samples, which the caller keeps alive while they play. A stream's channel plays none.

void mix_start_sample_8(int channel, std::span<const i8> samples, u32 frequency, bool loop);
void mix_start_sample_16(int channel, std::span<const i16> samples, u32 frequency, bool loop);
void mix_halt_sample(int channel);
bool mix_sample_active(int channel);
void mix_retune_sample(int channel, u32 frequency);

// Plays the channel's sample up to an output position within the frame.
void mix_update_channel(int channel, int position);

}  // namespace qova
