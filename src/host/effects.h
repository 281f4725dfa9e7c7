// The effects that imitate a picture tube: darkened scan lines, and the shadow masks of its phosphors.
#pragma once

#include <span>
#include <string_view>

namespace qova {

// How many display pixels one pixel of the game becomes.
struct Scale {
    int x = 1;
    int y = 1;

    bool operator==(const Scale&) const = default;
};

// What is left of the light in the last copy of each row.
enum class ScanLevel { full, quarter, half, three_quarters };

// A row of a shadow mask is one digit for each of its columns: the sum of the channels to be dimmed.
constexpr int mask_columns = 16;
constexpr int mask_red = 4;
constexpr int mask_green = 2;
constexpr int mask_blue = 1;

struct EffectInfo {
    std::string_view name;
    Scale min_scale;
    Scale max_scale;
    ScanLevel scan_level = ScanLevel::full;
    std::span<const std::string_view> mask = {};  // repeats over the picture
};

extern const EffectInfo& no_effect;

// Null for an unknown name.
const EffectInfo* effect_find(std::string_view name);

// The effect, or no_effect at a scale that it is not made for.
const EffectInfo& effect_for_scale(const EffectInfo& effect, Scale scale);

}  // namespace qova
