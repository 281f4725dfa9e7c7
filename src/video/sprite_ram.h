// Sprite RAM, and the copy of it that many boards' sprite chips take once a frame and draw from.
#pragma once

#include <span>

#include "base/types.h"

namespace qova {

// Set through the board's memory map, which names the view that suits its bus.
inline std::span<u8> spriteram;
inline std::span<u16> spriteram16;
inline std::span<u32> spriteram32;
inline u32 spriteram_size = 0;  // in bytes

inline std::span<u8> spriteram_2;
inline std::span<u16> spriteram16_2;
inline std::span<u32> spriteram32_2;
inline u32 spriteram_2_size = 0;

// Three views of each copy.
inline std::span<u8> buffered_spriteram;
inline std::span<u16> buffered_spriteram16;
inline std::span<u32> buffered_spriteram32;

inline std::span<u8> buffered_spriteram_2;
inline std::span<u16> buffered_spriteram16_2;
inline std::span<u32> buffered_spriteram32_2;

// Makes the copies, as part of a save state, if the board has VIDEO_SPRITERAM_BUFFERED.
void open_spriteram_buffers();
void close_spriteram_buffers();

// Copies as much as the buffer holds.
void genvideo_buffer_spriteram(std::span<const u8> source);
void genvideo_buffer_spriteram_2(std::span<const u8> source);

// Memory handlers.
u8 genvideo_spriteram_r(u32 offset);
void genvideo_spriteram_w(u32 offset, u8 data);
u8 genvideo_spriteram_2_r(u32 offset);
void genvideo_spriteram_2_w(u32 offset, u8 data);
u16 genvideo_spriteram16_r(u32 offset, u16 mem_mask);
void genvideo_spriteram16_w(u32 offset, u16 data, u16 mem_mask);

// For the address whose write makes the sprite chip take its copy.
void genvideo_buffer_spriteram_w(u32 offset, u8 data);
void genvideo_buffer_spriteram16_w(u32 offset, u16 data, u16 mem_mask);
void genvideo_buffer_spriteram32_w(u32 offset, u32 data, u32 mem_mask);
void genvideo_buffer_spriteram_2_w(u32 offset, u8 data);
void genvideo_buffer_spriteram16_2_w(u32 offset, u16 data, u16 mem_mask);
void genvideo_buffer_spriteram32_2_w(u32 offset, u32 data, u32 mem_mask);

}  // namespace qova
