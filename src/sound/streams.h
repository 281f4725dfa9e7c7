// Streams carry a chip's output to the mixer. A chip renders on demand: up to the present before one of its
// registers changes, and the rest at the end of the frame. While sound is off it is never asked to.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/types.h"

namespace qova {

// A callback fills its buffers, which all have the same length.
using StreamCallback = void (*)(int param, std::span<i16> buffer);
using StreamCallbackMulti = void (*)(int param, std::span<const std::span<i16>> buffers);

struct StreamOutput {
    std::string name;
    u32 level_word;
};

// A stream takes one mixer channel for each output, and goes by the number of the first. It cannot be
// opened at a rate so high that a frame would overflow its buffers.
[[nodiscard]] std::optional<int> sound_stream_open(const StreamOutput& output, int rate, int param,
                                                   StreamCallback callback);
[[nodiscard]] std::optional<int> sound_stream_open_multi(std::span<const StreamOutput> outputs, int rate,
                                                         int param, StreamCallbackMulti callback);

// The low-pass after an output: R1 in parallel with R2 + R3, into C.
struct RcFilter {
    int r1 = 0;  // ohms
    int r2 = 0;
    int r3 = 0;
    int c = 0;  // picofarads; 0 for no filter
};

void sound_stream_set_rc(int channel, const RcFilter& filter);

// Renders up to the present, if more than `min_microseconds` of samples are due.
void sound_stream_catch_up(int stream, int min_microseconds);

// For the sound system.
void sound_streams_begin();
void sound_streams_end();
void sound_streams_frame();

}  // namespace qova
