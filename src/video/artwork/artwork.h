// The pictures around a game's own: a backdrop behind it, to which its light is added, or an overlay of
// coloured film in front, which it shines through. A driver loads one when its video starts.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "video/artwork/artwork_image.h"
#include "video/artwork/overlay.h"

namespace qova {

inline std::unique_ptr<ArtworkPiece> artwork_backdrop;
inline std::unique_ptr<ArtworkPiece> artwork_overlay;

// The composed picture, shown in place of the screen bitmap. It exists while one of the two does.
inline std::unique_ptr<PixelBitmap> artwork_bitmap;

// From a PNG file in the artwork directory. When that fails, the game runs without. On an indexed screen the
// piece takes color_cube_size palette entries from `cube_base` on.
void backdrop_load(std::string_view name, int cube_base);
void overlay_load(std::string_view name, int cube_base);
void overlay_create_from_table(std::span<const OverlayEntry> table, int cube_base);

// Composes a frame. An overlay hides a backdrop, except on a 32-bit screen, which shows the game without it.
void artwork_draw(PixelBitmap& dest, const PixelBitmap& screen);

void artwork_free();

}  // namespace qova
