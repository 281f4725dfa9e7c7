// Renders each stream piece by piece through the frame, and hands the whole to the mixer at its end.
#include "sound/streams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/log.h"
#include "machine/machine.h"
#include "sound/frame_clock.h"
#include "sound/mixer.h"

namespace qova {
namespace {

// Keeps one slot for each mixer channel and gathers a frame of samples there. Opening reserves the
// channels and sizes their buffers; catching up appends what is due by now; the end of the frame
// renders the rest, filters it, feeds the mixer and starts again at sample 0. The slots are shared
// by all streams, and sound_streams_begin or sound_streams_end voids every stream number handed
// out before.
constexpr int buffer_samples = 16384;

// One for each mixer channel. What concerns a whole stream is kept in the slot of its first channel.
struct StreamSlot {
    std::vector<i16> buffer;  // the frame's samples so far
    RcFilter rc;
    i32 last_output = 0;  // of the filter

    // In a stream of several outputs the later slots keep 0 here, so the end of the frame visits
    // the stream once, through its first slot.
    int channels = 0;  // 0 where no stream begins
    int sample_rate = 0;
    // Rounded down: 22 at 44,100 Hz.
    int us_per_sample = 0;
    int samples_made = 0;
    int param = 0;
    StreamCallback callback = nullptr;
    StreamCallbackMulti callback_multi = nullptr;
};

std::array<StreamSlot, max_mixer_channels> slots;

std::optional<int> open(std::span<const StreamOutput> outputs, int rate, int param) {
    // At 60 frames a second, 983,039 Hz gives 16,383 and passes, while 983,040 Hz gives 16,384 and
    // is refused. The test comes before any mixer channel is taken.
    if (rate < 0 || rate / Machine->machine_record->frames_per_second >= buffer_samples) {
        error_log_printf("Cannot open a sound stream at %d Hz\n", rate);
        return std::nullopt;
    }

    std::vector<u32> level_words;
    for (const StreamOutput& output : outputs) level_words.push_back(output.level_word);
    const int first = mix_open_channels(level_words);

    slots[first] = {.channels = static_cast<int>(outputs.size()),
                    .sample_rate = rate,
                    .us_per_sample = rate == 0 ? 0 : 1'000'000 / rate,
                    .param = param};
    for (int channel = first; const StreamOutput& output : outputs) {
        mix_set_channel_name(channel, output.name);
        // Sized only now, because the assignment above replaces the first slot and so empties its
        // buffer.
        slots[channel++].buffer.resize(buffer_samples);
    }
    return first;
}

int frame_length(int stream) {
    return std::min(mix_samples_needed(stream, slots[stream].sample_rate), buffer_samples);
}

// Appends `count` samples to each buffer of the stream. The caller must see to it that they still
// fit, since subspan does not check.
void render(int stream, int count) {
    StreamSlot& slot = slots[stream];
    std::array<std::span<i16>, max_mixer_channels> buffers;
    for (int i = 0; i < slot.channels; ++i) {
        buffers[i] = std::span(slots[stream + i].buffer).subspan(slot.samples_made, count);
    }
    // Advanced before the callback runs, so that a catch-up made from inside it would not render
    // the same samples again.
    slot.samples_made += count;

    if (slot.callback) {
        slot.callback(slot.param, buffers[0]);
    } else {
        slot.callback_multi(slot.param, std::span(buffers).first(slot.channels));
    }
}

void apply_rc_filter(StreamSlot& slot, std::span<i16> samples, int rate) {
    const double r1 = slot.rc.r1;
    const double r23 = static_cast<double>(slot.rc.r2) + slot.rc.r3;
    if (slot.rc.c == 0 || r1 == 0 || r23 == 0) return;

    const double ohms = r1 * r23 / (r1 + r23);
    const auto farads = static_cast<float>(slot.rc.c * 1e-12);
    // The share of the distance to the last output that remains after one sample, in 65536ths.
    // With r1 = 1000, r2 + r3 = 1000 and c = 100,000, the resistance is 500 ohms and the share at
    // 44,100 Hz about 0.635, so a jump from 0 to 1000 first yields 365.
    const auto retention = static_cast<i64>(65536 * std::exp(-1 / (ohms * farads) / rate));
    for (i16& sample : samples) {
        sample = static_cast<i16>(sample + (slot.last_output - sample) * retention / 65536);
        slot.last_output = sample;
    }
}

void finish_frame(int stream) {
    StreamSlot& slot = slots[stream];
    const int length = frame_length(stream);
    if (length > slot.samples_made) render(stream, length - slot.samples_made);
    slot.samples_made = 0;

    for (int channel = stream; channel < stream + slot.channels; ++channel) {
        const std::span<i16> samples = std::span(slots[channel].buffer).first(length);
        // The filter passes over the whole frame at once, so a change made in mid-frame applies to
        // all of it. `last_output` carries over to the next frame, which avoids a jump at the
        // seam.
        apply_rc_filter(slots[channel], samples, slot.sample_rate);
        mix_feed_stream(channel, samples, slot.sample_rate);
    }
}

}  // namespace

std::optional<int> sound_stream_open(const StreamOutput& output, int rate, int param,
                                     StreamCallback callback) {
    const std::optional<int> stream = open({&output, 1}, rate, param);
    if (stream) slots[*stream].callback = callback;
    return stream;
}

std::optional<int> sound_stream_open_multi(std::span<const StreamOutput> outputs, int rate, int param,
                                           StreamCallbackMulti callback) {
    const std::optional<int> stream = open(outputs, rate, param);
    if (stream) slots[*stream].callback_multi = callback;
    return stream;
}

// Takes a channel, so each output of a stream can have its own filter. Opening a stream clears the
// filter of its first channel, so this must follow the opening.
void sound_stream_set_rc(int channel, const RcFilter& filter) {
    slots[channel].rc = filter;
}

void sound_stream_catch_up(int stream, int min_microseconds) {
    const StreamSlot& slot = slots[stream];
    if (Machine->sample_rate == 0 || slot.channels == 0) return;
    const int pending = sound_frame_position(frame_length(stream)) - slot.samples_made;
    // At 44,100 Hz with a minimum of 100, four pending samples count as 88 microseconds and wait,
    // while five count as 110 and are rendered.
    if (i64{pending} * slot.us_per_sample > min_microseconds) render(stream, pending);
}

void sound_streams_begin() {
    slots = {};
}

void sound_streams_end() {
    slots = {};
}

void sound_streams_frame() {
    if (Machine->sample_rate == 0) return;
    for (int stream = 0; stream < max_mixer_channels; ++stream) {
        if (slots[stream].channels > 0) finish_frame(stream);
    }
}

}  // namespace qova
