/*
 * Turns stored palette bytes or words into 8-bit red, green and blue levels. A writer stores its
 * data first; update_color_from_ram then has read_color find the colour's number and whole word,
 * gun_level scale the bits of each gun, and palette_set_color take the result. Nothing is
 * remembered between writes except the RAM itself.
 */
#include "video/palette_ram.h"

#include <array>
#include <bit>

#include "base/message.h"
#include "machine/machine.h"
#include "video/palette.h"
#include "video/rgb.h"

namespace qova {
namespace {

constexpr std::array<u8, 16> palette_intensity_table = {0,  3,  4,  5,  6,  7,  8,  9,
                                                        10, 11, 12, 13, 14, 15, 16, 17};

// The bits of the word that the mask names, closed up.
u32 gather(u32 word, u32 mask) {
    // Clearing the mask's lowest set bit on each pass packs the bits from the bottom up, so a gun
    // may lie in pieces. For "rrrrgggg bbbbrgbx" the red mask is 0xF008, and the word 0x8008 gives
    // binary 10001, which is 17.
    u32 value = 0;
    for (int index = 0; mask != 0; mask &= mask - 1, ++index) {
        value |= bit(word, std::countr_zero(mask)) << index;
    }
    return value;
}

u32 three_resistors(u32 value) {
    return 33 * bit(value, 0) + 71 * bit(value, 1) + 151 * bit(value, 2);
}

u32 widen_4bit(u32 value) {
    return value * 0x11;
}

u32 two_bit_level(u32 value, u32 word, const ColorLayout& layout) {
    switch (layout.two_bit_gun) {
    case TwoBitGun::linear: return value * 0x55;
    case TwoBitGun::above_low_red: return widen_4bit(value << 2 | bits(gather(word, layout.red), 0, 2));
    case TwoBitGun::above_intensity:
        // A gun at 1 with intensity 3 becomes 7, so the level is 7 * 17 = 119. The test for zero
        // keeps intensity alone from lighting a gun that is off.
        return value ? widen_4bit(value << 2 | gather(word, layout.intensity)) : 0;
    default: return three_resistors(value << 1);
    }
}

u32 gun_level(u32 word, u32 gun, const ColorLayout& layout) {
    const u32 value = gather(word, gun);
    switch (std::popcount(gun)) {
    case 2: return two_bit_level(value, word, layout);
    case 3: return three_resistors(value);
    case 4:
        // Intensity 0 makes any value black; 15 * 17 = 255 is the brightest. The table has 16
        // entries, so the intensity mask may have four bits at most.
        return layout.intensity ? value * palette_intensity_table[gather(word, layout.intensity)]
                                : widen_4bit(value);
    case 5: return widen_5bit(value);
    default: return value;
    }
}

bool needs_six_bits(const ColorLayout& layout) {
    return std::popcount(layout.red) + std::popcount(layout.intensity) > 5;
}

struct StoredColor {
    u32 color;
    u32 word;
};

StoredColor read_color(u32 offset, ColorStorage storage) {
    // Either half of a pair leads to the same colour: offset 7 reads bytes 6 and 7 and sets colour
    // 3.
    const u32 even = offset & ~1u;
    switch (storage) {
    case ColorStorage::byte: return {offset, palette_ram[offset]};
    case ColorStorage::pair: return {offset / 2, load_be<u16>(&palette_ram[even])};
    case ColorStorage::little_endian_pair: return {offset / 2, load_le<u16>(&palette_ram[even])};
    case ColorStorage::split: return {offset, u32{palette_ram[offset]} << 8 | palette_ram_2[offset]};
    case ColorStorage::word: return {offset, palette_ram16[offset]};
    default: return {offset / 2, u32{palette_ram16[even]} << 16 | palette_ram16[even + 1]};
    }
}

}  // namespace

u8 palette_ram_read8(u32 offset) {
    return palette_ram[offset];
}

u8 palette_ram_2_read8(u32 offset) {
    return palette_ram_2[offset];
}

u16 palette_ram16_read(u32 offset, u16) {
    return palette_ram16[offset];
}

u16 palette_ram16_2_read(u32 offset, u16) {
    return palette_ram16_2[offset];
}

u32 palette_ram32_read(u32 offset, u32) {
    return palette_ram32[offset];
}

void update_color_from_ram(u32 offset, ColorStorage storage, const ColorLayout& layout) {
    // The word is read back whole, so after the first of two byte writes the colour mixes a new
    // half with an old one.
    const StoredColor stored = read_color(offset, storage);
    const auto level = [&](u32 gun) { return static_cast<u8>(gun_level(stored.word, gun, layout)); };
    palette_set_color(static_cast<int>(stored.color), level(layout.red), level(layout.green),
                      level(layout.blue));

    if (needs_six_bits(layout) && !(Machine->machine_record->video_attributes & VIDEO_NEEDS_6BITS_PER_GUN)) {
        ui_show_message("driver should use VIDEO_NEEDS_6BITS_PER_GUN flag");
    }
}

}  // namespace qova
