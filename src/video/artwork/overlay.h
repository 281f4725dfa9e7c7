// Makes overlays: from a driver's table of coloured shapes, and ready for the frames to be composed with.
#pragma once

#include <span>

#include "base/types.h"
#include "video/artwork/artwork_image.h"

namespace qova {

// As an entry's `bottom`: the entry is a disc around (left, top), and `right` is its radius.
constexpr int overlay_mixed_disc = -1;   // laid over the film that is there, like a rectangle
constexpr int overlay_pasted_disc = -2;  // in place of it

constexpr u16 overlay_default_transparency = 0xffff;

// A piece of coloured film, in game coordinates with the edges included. A table ends with the array, or
// at an entry whose left edge is negative.
struct OverlayEntry {
    int left;
    int right;
    int top;
    int bottom;
    u8 red;
    u8 green;
    u8 blue;
    u16 transparency;  // how much of its colour it shows unlit, 0 to 255
};

// Fits a table, whose first entry must cover the screen it was designed for, to a bitmap of this stored size.
void overlay_scale_table(std::span<OverlayEntry> table, int width, int height);

// Fills the piece's colour and alpha bitmaps.
void overlay_paint_table(ArtworkPiece& piece, std::span<const OverlayEntry> table);

// Works out the shades, and the dark and lit pictures. A 32-bit screen has no overlays.
void overlay_precompute(ArtworkPiece& piece);

}  // namespace qova
