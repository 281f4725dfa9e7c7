// Where the YM2610's voices meet. Every voice has a two-bit pan field, and adds a block of samples at a
// time to the bus that the field names.
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "base/types.h"
#include "sound/clip.h"

namespace qova {

constexpr u8 pan_none = 0;
constexpr u8 pan_right = 1;
constexpr u8 pan_left = 2;
constexpr u8 pan_both = 3;

// All three kinds of voice keep the field in the top two bits of a register.
constexpr u8 pan_field(u8 value) {
    return value >> 6;
}

class PanBuses {
public:
    static constexpr size_t max_samples = 256;

    explicit PanBuses(size_t samples) : samples_(samples) {
        for (auto& bus : buses_) std::fill_n(bus.begin(), samples, 0);
    }

    std::span<i32> operator[](u8 pan) { return {buses_[pan & pan_both].data(), samples_}; }

    void mix_down(i16* left, i16* right) const {
        for (size_t i = 0; i < samples_; ++i) {
            left[i] = clip_sample(buses_[pan_left][i] + buses_[pan_both][i]);
            right[i] = clip_sample(buses_[pan_right][i] + buses_[pan_both][i]);
        }
    }

private:
    size_t samples_;
    std::array<std::array<i32, max_samples>, 4> buses_;
};

}  // namespace qova
