// What the emulator asks of a sound output. The output sets the pace: it says how many samples each frame
// is to have. A stereo sample counts as one.
#pragma once

#include <optional>
#include <span>

#include "base/types.h"

namespace qova {

// Gives the sample count of the first frame (0 while sound is off), or nothing when the output fails.
[[nodiscard]] std::optional<int> osd_sound_start();
void osd_sound_stop();

// Takes one frame, left and right interleaved in stereo, and gives the sample count of the next.
int osd_sound_update_stream(std::span<const i16> samples);

void osd_sound_set_attenuation(int decibels);
int osd_sound_get_attenuation();
void osd_sound_set_enabled(bool enabled);

}  // namespace qova
