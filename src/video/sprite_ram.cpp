/*
 * Owns the copies of sprite RAM and serves the memory handlers around them. The two byte vectors
 * hold the data, and the public views of 8, 16 and 32 bits only point into them, so lend_buffers()
 * has to follow whatever resizes or frees a vector. Sprite RAM must have its size before
 * open_spriteram_buffers() runs.
 */
#include "video/sprite_ram.h"

#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "base/spans.h"
#include "machine/address_map.h"
#include "machine/machine.h"
#include "state/registry.h"

namespace qova {
namespace {

struct SpriteBuffers {
    std::vector<u8> first;
    std::vector<u8> second;
};

SpriteBuffers buffers;

void lend_buffers() {
    const auto lend = [](std::span<u8> memory, auto&... views) {
        (BaseVariable(&views).assign(memory), ...);
    };
    lend(buffers.first, buffered_spriteram, buffered_spriteram16, buffered_spriteram32);
    lend(buffers.second, buffered_spriteram_2, buffered_spriteram16_2, buffered_spriteram32_2);
}

void allocate(std::vector<u8>& buffer, u32 size, const char* name) {
    buffer.assign(size, 0);
    // A board without a second sprite RAM has size 0 there, and nothing is registered for it.
    if (size != 0) state_save_register_uint8("generic_video", 0, name, buffer);
}

template <class Word>
void take_copy(std::span<u8> buffer, std::span<Word> source) {
    // Copied as bytes, so one buffer serves each bus width and a 16-bit view reads back the same
    // words that were in the source.
    copy_what_fits(view_as_bytes(source), buffer);
}

}  // namespace

void open_spriteram_buffers() {
    if (!(Machine->machine_record->video_attributes & VIDEO_SPRITERAM_BUFFERED)) return;
    if (spriteram_size == 0) {
        return error_log_printf("vh_open():  Video buffers spriteram but spriteram_size is 0\n");
    }
    allocate(buffers.first, spriteram_size, "buffered_spriteram");
    allocate(buffers.second, spriteram_2_size, "buffered_spriteram_2");
    lend_buffers();
}

void close_spriteram_buffers() {
    buffers = {};
    // Without this the views would still point at freed memory.
    lend_buffers();
}

void genvideo_buffer_spriteram(std::span<const u8> source) {
    take_copy(buffered_spriteram, source);
}

void genvideo_buffer_spriteram_2(std::span<const u8> source) {
    take_copy(buffered_spriteram_2, source);
}

// Offsets index the view directly, so these handlers must not be mapped over more than the sprite
// RAM.
u8 genvideo_spriteram_r(u32 offset) {
    return spriteram[offset];
}

void genvideo_spriteram_w(u32 offset, u8 data) {
    spriteram[offset] = data;
}

u8 genvideo_spriteram_2_r(u32 offset) {
    return spriteram_2[offset];
}

void genvideo_spriteram_2_w(u32 offset, u8 data) {
    spriteram_2[offset] = data;
}

u16 genvideo_spriteram16_r(u32 offset, u16) {
    return spriteram16[offset];
}

void genvideo_spriteram16_w(u32 offset, u16 data, u16 mem_mask) {
    // Merged under the mask, as the write may be for only part of the word.
    combine_data(spriteram16[offset], data, mem_mask);
}

// The write itself is the signal; its offset and data do not matter.
void genvideo_buffer_spriteram_w(u32, u8) {
    take_copy(buffered_spriteram, spriteram);
}

void genvideo_buffer_spriteram16_w(u32, u16, u16) {
    take_copy(buffered_spriteram, spriteram16);
}

void genvideo_buffer_spriteram32_w(u32, u32, u32) {
    take_copy(buffered_spriteram, spriteram32);
}

void genvideo_buffer_spriteram_2_w(u32, u8) {
    take_copy(buffered_spriteram_2, spriteram_2);
}

void genvideo_buffer_spriteram16_2_w(u32, u16, u16) {
    take_copy(buffered_spriteram_2, spriteram16_2);
}

void genvideo_buffer_spriteram32_2_w(u32, u32, u32) {
    take_copy(buffered_spriteram_2, spriteram32_2);
}

}  // namespace qova
