// Recorded sounds, for boards whose sound circuits are played back instead of emulated.
#pragma once

#include <optional>
#include <vector>

#include "base/types.h"

namespace qova {

struct WaveSample {
    u32 frequency = 0;
    u32 resolution = 0;    // 8 or 16 bits
    std::vector<u8> data;  // signed; 16-bit samples are little-endian
};

// One entry for each name that the board lists; empty where the file was missing or unusable.
using SampleSet = std::vector<std::optional<WaveSample>>;

}  // namespace qova
