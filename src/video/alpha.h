// Blending on direct-colour screens, by table: each component of the drawn colour and of the pixel under it
// is scaled, and the two are added.
#pragma once

#include <array>

#include "base/types.h"

namespace qova {

// Row a scales a component by a / 256.
constexpr int alpha_levels = 257;
using AlphaRow = std::array<u8, 256>;
inline std::array<AlphaRow, alpha_levels> alpha_tables{};

// The blend level. A driver changes it by pointing these at other rows.
inline const AlphaRow* alpha_src_table = &alpha_tables.back();
inline const AlphaRow* alpha_dst_table = &alpha_tables.front();

// Whether this run's screen can blend. Where it cannot, the alpha modes fall back to transparency.
inline bool alpha_active = false;

// Also sets the level to "the drawn colour alone".
void build_alpha_tables();

// RGB555 in a 16-bit pixel, RGB888 in a 32-bit one. Levels that add up to more than one carry into the next
// component.
template <class Pixel>
Pixel alpha_blend(u32 color, u32 under) {
    constexpr int width = sizeof(Pixel) == 4 ? 8 : 5;
    constexpr u32 mask = (1 << width) - 1;
    const auto scaled = [](const AlphaRow& row, u32 rgb) -> u32 {
        return row[rgb & mask] | row[rgb >> width & mask] << width |
               row[rgb >> 2 * width & mask] << 2 * width;
    };
    return static_cast<Pixel>(scaled(*alpha_src_table, color) + scaled(*alpha_dst_table, under));
}

inline constexpr auto& alpha_blend15 = alpha_blend<u16>;
inline constexpr auto& alpha_blend32 = alpha_blend<u32>;

}  // namespace qova
