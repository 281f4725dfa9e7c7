// Measurements on rendered sound.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "base/types.h"

namespace qova {

inline int peak(std::span<const i16> samples) {
    const auto [low, high] = std::ranges::minmax(samples);
    return std::max<int>(-low, high);
}

// In Hz, from the times that the wave rises through the middle of its range.
inline double pitch(std::span<const i16> samples, int rate = 44100) {
    const auto [low, high] = std::ranges::minmax(samples);
    const int middle = (low + high) / 2;
    std::vector<size_t> rises;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < middle && samples[i] >= middle) rises.push_back(i);
    }
    if (rises.size() < 2) return 0;
    return static_cast<double>(rate) * (rises.size() - 1) / (rises.back() - rises.front());
}

// Side 0 is the left.
inline std::vector<i16> side_of(std::span<const i16> interleaved, size_t side) {
    std::vector<i16> samples;
    for (size_t i = side; i < interleaved.size(); i += 2) samples.push_back(interleaved[i]);
    return samples;
}

}  // namespace qova
