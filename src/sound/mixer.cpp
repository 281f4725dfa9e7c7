// The mixer's channels, their levels and routing, stored-sample playback, and the end of a frame.
#include "sound/mixer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <variant>

#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "machine/machine.h"
#include "osd/sound.h"
#include "sound/clip.h"
#include "sound/frame_clock.h"
#include "sound/resampler.h"

namespace qova {
namespace {

// Channels add their resampled sound to one ring of sums per side, each at its own `samples_mixed`
// beyond the shared read position. Stored samples are played lazily, up to the present whenever a
// setting changes and up to the full count at the end of the frame; streams are mixed as they are
// fed. The frame's end then clips the sums into the output buffer, zeroes them and moves the read
// position on. Whatever a channel mixed beyond the frame stays in the ring and is credited to the
// next one.
constexpr int left_side = 0;
constexpr int right_side = 1;
constexpr int max_level = 100;
// Lies outside the 0 to 100 of real levels, so it matches no claimed channel's default and is
// refused as a stored level.
constexpr u8 unclaimed_level = 255;
// One less than the ring holds, so a full frame does not reach round to its own first sample.
constexpr int max_frame_samples = mix_ring_size - 1;

using StoredSample = std::variant<std::span<const i8>, std::span<const i16>>;

struct MixerChannel {
    std::string name;
    std::array<int, 2> volumes = {100, 100};
    int gain = 0;
    int pan = MIXER_PAN_CENTER;
    int mixing_level = unclaimed_level;
    int default_level = unclaimed_level;
    u32 lowpass_frequency = 0;

    Resampler resampler;
    int samples_mixed = 0;  // of this frame; a surplus counts towards the next
    bool is_stream = false;

    bool is_playing = false;
    bool is_looping = false;
    StoredSample sample;
    size_t sample_position = 0;
};

struct Mixer {
    std::array<MixerChannel, max_mixer_channels> channels;
    int channel_count = 0;
    bool stereo = false;
    bool enabled = true;

    std::array<MixRing, 2> accumulators{};
    u32 read_position = 0;  // of the frame's first sample
    int frame_sample_count = 0;
    std::array<i16, 2 * mix_ring_size> output_buffer{};

    // From the settings file, for as long as it agrees with the channels being claimed.
    std::optional<MixerLevelBlock> stored_levels;
};

Mixer mixer;

void set_frame_sample_count(int count) {
    // The count comes from the sound output, and it must fit the ring and the output buffer.
    mixer.frame_sample_count = std::clamp(count, 0, max_frame_samples);
}

template <class Sample>
Resampled mix_side(MixerChannel& channel, int side, std::span<const Sample> source, u32 room) {
    // Level and volume are both percentages, hence the 10000. Level 100 at volume 100 gives
    // 2560000 / 10000 = 256, which is unity; a gain of 1 doubles that to 512. Dividing last keeps
    // the precision.
    const u32 factor =
        (static_cast<u32>(channel.mixing_level * channel.volumes[side]) * 256 << channel.gain) / 10000;
    const MixTarget target = {.ring = mixer.accumulators[side],
                              .side = side,
                              .position = mixer.read_position + channel.samples_mixed,
                              .room = room,
                              .factor = mixer.enabled ? static_cast<i32>(factor) : 0};
    return mix_resample(channel.resampler, source, target);
}

// Mixes into the sides that the channel is panned to.
template <class Sample>
Resampled route(MixerChannel& channel, std::span<const Sample> source, u32 room) {
    // Without stereo everything goes to the left ring, whatever the pan.
    if (!mixer.stereo || channel.pan == MIXER_PAN_LEFT) return mix_side(channel, left_side, source, room);
    if (channel.pan != MIXER_PAN_RIGHT) {
        // Both sides must read the source from the same point. The first pass moves the phase, so
        // it is put back for the second, whose result then holds for both.
        const ResamplePhase phase = channel.resampler.phase;
        mix_side(channel, left_side, source, room);
        channel.resampler.phase = phase;
    }
    return mix_side(channel, right_side, source, room);
}

void tune(MixerChannel& channel, u32 rate) {
    mix_setup_resampler(channel.resampler, rate, Machine->sample_rate, channel.lowpass_frequency);
}

// Lets what is still inside the filter ring out after the last sample.
void mix_flush_filter(MixerChannel& channel) {
    static constexpr i8 silence[mix_filter_order] = {};
    // This only asks for clearing at the next setup. The filter's states must survive until the
    // silence below has pushed them out.
    channel.resampler.clear_states = true;
    // The count made is dropped and `samples_mixed` stays put, so the tail overlaps whatever the
    // channel plays next.
    route<i8>(channel, silence, std::max(max_frame_samples - channel.samples_mixed, 0));
}

void stop_playing(MixerChannel& channel) {
    channel.is_playing = false;
    mix_flush_filter(channel);
}

template <class Sample>
void mix_channel_play(MixerChannel& channel, std::span<const Sample> sample, int until) {
    while (channel.is_playing && channel.samples_mixed < until) {
        const Resampled done =
            route(channel, sample.subspan(channel.sample_position), until - channel.samples_mixed);
        // Must come before `stop_playing`, which lays the filter's tail down at `samples_mixed`.
        channel.samples_mixed += static_cast<int>(done.made);
        channel.sample_position += done.used;
        if (channel.sample_position < sample.size()) continue;

        // A loop goes round again with the resampler's phase intact, so a step that overshot the
        // end carries over into the new pass.
        channel.sample_position = 0;
        if (!channel.is_looping) stop_playing(channel);
    }
}

// Before anything changes how a channel sounds, it plays up to the present.
MixerChannel& caught_up(int number) {
    MixerChannel& channel = mixer.channels[number];
    // For a change halfway through a frame of 800 samples, the first 400 are still mixed with the
    // old settings. A stream has `is_playing` off and is passed over.
    if (channel.is_playing) mix_update_channel(number, sound_frame_position(mixer.frame_sample_count));
    return channel;
}

template <class Sample>
void start_sample(int number, std::span<const Sample> sample, u32 frequency, bool loop) {
    // A sample rate of 0 must not reach `tune`, which divides by it.
    if (Machine->sample_rate == 0 || mixer.channels[number].is_stream) return;
    // The previous sample has to be played up to now before its rate and data are replaced.
    MixerChannel& channel = caught_up(number);
    tune(channel, frequency);
    channel.resampler.phase = {};
    channel.sample = sample;
    channel.sample_position = 0;
    channel.is_looping = loop;
    // An empty sample must not count as playing: looped, it would keep `mix_channel_play` turning
    // without ever making output.
    channel.is_playing = !sample.empty();
}

// One default that differs means that the levels were saved for other chips: none of them is used.
void apply_stored_level(int number) {
    if (!mixer.stored_levels) return;
    MixerChannel& channel = mixer.channels[number];
    if ((*mixer.stored_levels)[number] == channel.default_level) {
        const int stored = (*mixer.stored_levels)[max_mixer_channels + number];
        // A level above 100, such as the filler of a block that was cut short, leaves the default
        // in place.
        if (stored <= max_level) channel.mixing_level = stored;
        return;
    }
    mixer.stored_levels.reset();
    // Earlier channels had matched and taken their stored levels, so they go back to their
    // defaults. The present one still has its own.
    for (int earlier = 0; earlier < number; ++earlier) mix_set_level(earlier, mix_get_default_level(earlier));
}

void claim_channel(u32 level_word) {
    const int number = mixer.channel_count++;
    MixerChannel& channel = mixer.channels[number];
    const int level = static_cast<int>(bits(level_word, 0, 8));
    // Levels beyond 100 are scaled down to at most 25: 255 gives 25, and 128 gives 12.
    channel.default_level = level > max_level ? level * 25 / 255 : level;
    channel.mixing_level = channel.default_level;
    channel.pan = static_cast<int>(bits(level_word, 8, 2));
    channel.gain = static_cast<int>(bits(level_word, 10, 2));
    // Compares against `default_level`, so that must be set by now; likewise the naming below
    // reads the pan.
    apply_stored_level(number);
    mix_set_channel_name(number, "");
}

// Clips the frame's sums into the output buffer, and leaves their places empty for a later frame.
template <u32 sides>
std::span<const i16> drain_accumulators() {
    const auto count = static_cast<u32>(mixer.frame_sample_count);
    for (u32 done = 0; done < count;) {
        const size_t start = mixer.read_position;
        // Stops at the end of the ring. With the read position at 8000 and 800 samples to go, the
        // stretches are 192 and 608, and the position ends at 608.
        const u32 stretch = std::min(count - done, mix_ring_size - mixer.read_position);
        i16* out = &mixer.output_buffer[done * sides];
        for (size_t i = start; i < start + stretch; ++i) {
            *out++ = clip_sample(mixer.accumulators[left_side][i]);
            if constexpr (sides == 2) *out++ = clip_sample(mixer.accumulators[right_side][i]);
        }
        // Mixing only ever adds, so the places must be zero before they are used again.
        for (MixRing& ring : mixer.accumulators) std::fill_n(&ring[start], stretch, 0);
        mixer.read_position = (mixer.read_position + stretch) % mix_ring_size;
        done += stretch;
    }
    return std::span(mixer.output_buffer).first(count * sides);
}

}  // namespace

bool mix_start() {
    const std::optional<int> first_count = osd_sound_start();
    if (!first_count) return false;
    // Everything starts afresh except the stored levels, which were loaded earlier and are needed
    // as channels are claimed.
    mixer = {.stereo = (Machine->machine_record->sound_attributes & SOUND_SUPPORTS_STEREO) != 0,
             .stored_levels = mixer.stored_levels};
    set_frame_sample_count(*first_count);
    return true;
}

void mix_stop() {
    osd_sound_stop();
    // The levels go too, so they have to be saved before the mixer stops.
    mixer = {};
}

void mix_frame_end() {
    for (int number = 0; number < mixer.channel_count; ++number) {
        mix_update_channel(number, mixer.frame_sample_count);
        int& mixed = mixer.channels[number].samples_mixed;
        // A channel that mixed 820 samples for a frame of 800 begins the next with 20. This needs
        // the old count, so it is done before the output names a new one.
        mixed = std::max(mixed - mixer.frame_sample_count, 0);
    }
    set_frame_sample_count(
        osd_sound_update_stream(mixer.stereo ? drain_accumulators<2>() : drain_accumulators<1>()));
}

int mix_get_frame_sample_count() {
    return mixer.frame_sample_count;
}

std::string_view mix_get_channel_name(int channel) {
    return mixer.channels[channel].name;
}

int mix_get_level(int channel) {
    return mixer.channels[channel].mixing_level;
}

int mix_get_default_level(int channel) {
    return mixer.channels[channel].default_level;
}

void mix_set_level(int channel, int level) {
    caught_up(channel).mixing_level = level;
}

void mix_load_levels(std::span<const u8> block) {
    MixerLevelBlock& stored = mixer.stored_levels.emplace();
    // What a short block does not fill stays unclaimed. A missing default then fails the
    // comparison at claiming, whereas a missing level merely keeps the default.
    stored.fill(unclaimed_level);
    std::copy_n(block.begin(), std::min(block.size(), stored.size()), stored.begin());
}

MixerLevelBlock mix_save_levels() {
    MixerLevelBlock block;
    for (int channel = 0; channel < max_mixer_channels; ++channel) {
        block[channel] = static_cast<u8>(mix_get_default_level(channel));
        block[max_mixer_channels + channel] = static_cast<u8>(mix_get_level(channel));
    }
    return block;
}

int mix_open_channels(std::span<const u32> level_words) {
    const int first = mixer.channel_count;
    // Checked for the whole run before any channel is claimed.
    if (const int wanted = first + static_cast<int>(level_words.size()); wanted > max_mixer_channels) {
        error_log_printf("Too many mixer channels (requested %d, available %d)\n", wanted,
                         max_mixer_channels);
        std::exit(EXIT_FAILURE);
    }
    for (const u32 level_word : level_words) claim_channel(level_word);
    return first;
}

int mix_open_channel(u32 level_word) {
    return mix_open_channels({&level_word, 1});
}

void mix_set_channel_name(int number, std::string_view name) {
    MixerChannel& channel = mixer.channels[number];
    channel.name = name.empty() ? string_printf("<channel #%d>", number) : std::string(name);
    if (channel.pan == MIXER_PAN_LEFT) channel.name += " (Lt)";
    if (channel.pan == MIXER_PAN_RIGHT) channel.name += " (Rt)";
}

void mix_set_channel_volume(int channel, int volume) {
    mix_set_channel_balance(channel, volume, volume);
}

void mix_set_channel_balance(int channel, int left_volume, int right_volume) {
    // Without stereo only the left volume has an effect.
    caught_up(channel).volumes = {left_volume, right_volume};
}

void mix_set_lowpass_frequency(int channel, u32 frequency) {
    // Takes hold when the channel is next tuned: at the next feed of a stream, or when a sample is
    // started or retuned.
    mixer.channels[channel].lowpass_frequency = frequency;
}

void mix_global_enable(bool enable) {
    // What was due before the switch is mixed under the old setting.
    for (int channel = 0; channel < mixer.channel_count; ++channel) caught_up(channel);
    mixer.enabled = enable;
}

int mix_samples_needed(int channel, int rate) {
    if (Machine->sample_rate == 0) return 0;
    const i64 missing = mixer.frame_sample_count - mixer.channels[channel].samples_mixed;
    // The added 1 makes up for the rounding down. With 400 output samples missing at 44100 Hz, a
    // source at 22050 Hz is asked for 200 + 1; even with none missing the answer is 1.
    return missing < 0 ? 0 : static_cast<int>(rate * missing / Machine->sample_rate + 1);
}

void mix_feed_stream(int number, std::span<const i16> samples, int rate) {
    if (Machine->sample_rate == 0) return;
    MixerChannel& channel = mixer.channels[number];
    // Nothing but a restart of the mixer takes this back, and from here on `start_sample` turns
    // the channel down.
    channel.is_stream = true;
    channel.is_playing = false;
    tune(channel, rate);
    channel.samples_mixed += static_cast<int>(route(channel, samples, max_frame_samples).made);
}

void mix_start_sample_8(int channel, std::span<const i8> samples, u32 frequency, bool loop) {
    start_sample(channel, samples, frequency, loop);
}

void mix_start_sample_16(int channel, std::span<const i16> samples, u32 frequency, bool loop) {
    start_sample(channel, samples, frequency, loop);
}

void mix_halt_sample(int channel) {
    // Asking whether it is active first plays it up to now. If it ends on the way, its tail has
    // already been flushed and must not be again.
    if (mix_sample_active(channel)) stop_playing(mixer.channels[channel]);
}

bool mix_sample_active(int channel) {
    return caught_up(channel).is_playing;
}

void mix_retune_sample(int channel, u32 frequency) {
    // The phase is kept, so playback goes on from the same point at the new rate.
    if (mix_sample_active(channel)) tune(mixer.channels[channel], frequency);
}

void mix_update_channel(int number, int position) {
    MixerChannel& channel = mixer.channels[number];
    std::visit([&](auto sample) { mix_channel_play(channel, sample, position); }, channel.sample);
}

}  // namespace qova
