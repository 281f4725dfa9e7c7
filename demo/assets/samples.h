// The drums, the explosion and the string pad: synthesised, then encoded for the YM2610's two ADPCM decoders.
#pragma once

#include <vector>

#include "base/types.h"

namespace qova::demo {

// The first and the last 256-byte page of a sample.
struct Sample {
    u16 first_page;
    u16 last_page;
};

// The pad is a loop of a root and its fifth. One wave of the root takes this many samples.
constexpr int pad_period = 128;

struct SampleRom {
    std::vector<u8> bytes;
    Sample kick, snare, hat, explosion;  // ADPCM-A
    Sample pad;                          // Delta-T
};

SampleRom make_sample_rom();

}  // namespace qova::demo
