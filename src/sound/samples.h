// Loads recorded sounds from WAV files.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "machine/sample_set.h"

namespace qova {

struct FakeFileHandle;

// Takes mono PCM of 8 or 16 bits at up to 1 MHz, and nothing else.
std::optional<WaveSample> load_wav_sample(FakeFileHandle& file);

// Loads the named files of a game's sample set. A first name that begins with '*' is no file: it names a
// shared set, where the files that the game lacks are looked for. Empty while the use of samples is off.
SampleSet load_samples(std::span<const std::string_view> names, std::string_view game);

}  // namespace qova
