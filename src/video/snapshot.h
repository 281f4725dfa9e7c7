// Pictures of the screen, saved as PNG files.
#pragma once

#include "files/file.h"
#include "machine/bitmap.h"

namespace qova {

// The next number to try in a file name.
inline int snapshot_number = 0;

// Writes a new file in the snapshot directory, named after the game.
void take_snapshot(const PixelBitmap& bitmap);

// Writes the visible part of a screen bitmap, with square pixels.
[[nodiscard]] bool save_bitmap_snapshot(FakeFileHandle& file, const PixelBitmap& bitmap);

}  // namespace qova
