// The two passes that put the game's picture and a piece of artwork together. All three have the same size.
#pragma once

#include "video/artwork/artwork_image.h"

namespace qova {

void artwork_draw_backdrop(PixelBitmap& dest, const PixelBitmap& screen, const ArtworkPiece& backdrop);
void artwork_draw_overlay(PixelBitmap& dest, const PixelBitmap& screen, const ArtworkPiece& overlay);

}  // namespace qova
