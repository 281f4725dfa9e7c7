// The table of effects.
#include "host/effects.h"

#include <algorithm>

namespace qova {
namespace {

// clang-format off
constexpr std::string_view rgb16[] = {
    "7777777777777777",
    "5637563756375637",
    "5637563756375637",
    "5637563756375637",
    "7777777777777777",
    "7563756375637563",
    "7563756375637563",
    "7563756375637563",
};
constexpr std::string_view rgb6[] = {
    "6363636363636363",
    "6565656565656565",
    "3535353535353535",
    "3636363636363636",
    "5656565656565656",
    "5353535353535353",
};
constexpr std::string_view rgb4[] = {
    "7777214777772147",
    "2147214721472147",
    "2147777721477777",
    "2147214721472147",
};
constexpr std::string_view rgb4v[] = {
    "7777777777777777",
    "4474447444744474",
    "1171117111711171",
    "2272227222722272",
    "7777777777777777",
    "7444744474447444",
    "7111711171117111",
    "7222722272227222",
};
constexpr std::string_view rgb3[] = {
    "3636363636363636",
    "5353535353535353",
    "6565656565656565",
};
constexpr std::string_view rgbtiny[] = {
    "5630563056305630",
    "7070707070707070",
    "3056305630563056",
    "7070707070707070",
};
constexpr std::string_view scan75v[] = {
    "0707070707070707",
};
// clang-format on

constexpr EffectInfo effect_table[] = {
    {"none", {1, 1}, {3, 4}},
    {"scan25", {1, 2}, {3, 4}, ScanLevel::quarter},
    {"scan50", {1, 2}, {3, 4}, ScanLevel::half},
    {"scan75", {1, 2}, {3, 4}, ScanLevel::three_quarters},
    {"rgb16", {2, 2}, {2, 2}, ScanLevel::full, rgb16},
    {"rgb6", {2, 2}, {2, 2}, ScanLevel::full, rgb6},
    {"rgb4", {2, 2}, {2, 2}, ScanLevel::full, rgb4},
    {"rgb4v", {2, 2}, {2, 2}, ScanLevel::full, rgb4v},
    {"rgb3", {2, 2}, {2, 2}, ScanLevel::full, rgb3},
    {"rgbtiny", {2, 2}, {2, 2}, ScanLevel::full, rgbtiny},
    {"scan75v", {2, 2}, {2, 2}, ScanLevel::full, scan75v},
};

}  // namespace

constinit const EffectInfo& no_effect = effect_table[0];

const EffectInfo* effect_find(std::string_view name) {
    const auto row = std::ranges::find(effect_table, name, &EffectInfo::name);
    return row == std::end(effect_table) ? nullptr : row;
}

const EffectInfo& effect_for_scale(const EffectInfo& effect, Scale scale) {
    const bool fits = scale.x >= effect.min_scale.x && scale.x <= effect.max_scale.x &&
                      scale.y >= effect.min_scale.y && scale.y <= effect.max_scale.y;
    return fits ? effect : no_effect;
}

}  // namespace qova
