// Ready-made video routines for simple boards, which keep their picture in a work bitmap and draw again only
// the cells whose video RAM has changed.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/types.h"
#include "machine/bitmap.h"

namespace qova {

// Set through the board's memory map. A cell has a byte in each.
inline std::span<u8> videoram;
inline std::span<u8> colorram;
inline u32 videoram_size = 0;

// 1 for each cell that the board's update must draw, and then clear here.
inline std::vector<u8> genvideo_dirty;
inline std::unique_ptr<PixelBitmap> genvideo_bitmap;

// A board's video_start and video_stop.
[[nodiscard]] bool generic_vh_start();
void genvideo_stop();

// For a board whose memory handlers plot into the work bitmap and the screen alike.
[[nodiscard]] bool genvideo_bitmapped_start();
void genvideo_bitmapped_stop();
void genvideo_bitmapped_update(PixelBitmap& bitmap, bool full_refresh);

void genvideo_mark_all_dirty();

u8 genvideo_videoram_r(u32 offset);
u8 genvideo_colorram_r(u32 offset);
void genvideo_videoram_w(u32 offset, u8 data);
void genvideo_colorram_w(u32 offset, u8 data);

}  // namespace qova
