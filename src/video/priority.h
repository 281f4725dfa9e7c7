// The priority bitmap: a byte under each pixel of the screen, through which sprites go behind layers that
// were drawn before them.
#pragma once

#include <memory>

#include "base/types.h"
#include "machine/bitmap.h"

namespace qova {

// Bits 5 and 6 of a priority byte are the driver's own.
constexpr u8 priority_level_bits = 0x1f;
constexpr u8 priority_shadow_bit = 0x80;  // whatever is drawn here later lies in a shadow

// The level that a sprite leaves behind, drawn or hidden, and the mask bit that yields to it.
constexpr u8 priority_draw_value = 0x1f;
constexpr u32 behind_earlier_sprites = 1u << priority_draw_value;

// Exists from tilemap_init to tilemap_close.
inline std::unique_ptr<PixelBitmap> priority_bitmap;

// Shadows darken only what is already drawn, and leave no shadow bit behind.
inline bool shadow_priority_clear = false;

constexpr bool priority_allows(u8 priority, u32 mask) {
    return !((mask >> (priority & priority_level_bits)) & 1);
}

}  // namespace qova
