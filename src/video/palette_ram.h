// Memory handlers for the common layouts of palette RAM. A writer stores what it is given, and sets the
// palette entry that the address belongs to.
#pragma once

#include <span>
#include <string_view>

#include "base/types.h"
#include "machine/address_map.h"

namespace qova {

// Set through the board's memory map.
inline std::span<u8> palette_ram;
inline std::span<u8> palette_ram_2;  // the other byte of each colour, where it lies in a second chip
inline std::span<u16> palette_ram16;
inline std::span<u16> palette_ram16_2;
inline std::span<u32> palette_ram32;

u8 palette_ram_read8(u32 offset);
u8 palette_ram_2_read8(u32 offset);
u16 palette_ram16_read(u32 offset, u16 mem_mask);
u16 palette_ram16_2_read(u32 offset, u16 mem_mask);
u32 palette_ram32_read(u32 offset, u32 mem_mask);

// How a gun of only two bits reaches the resistors.
enum class TwoBitGun {
    upper_of_three,  // the two stronger resistors of a ladder of three, so it never gets brighter than 222
    linear,
    above_low_red,    // the red gun's two low bits go to all three ladders
    above_intensity,  // the two intensity bits do, but only while the gun is on
};

// Which bits of a colour word belong to each gun.
struct ColorLayout {
    // A letter for each bit, from the top: r, g, b, i for intensity, x for unused. Blanks are for the eye.
    consteval ColorLayout(const char* letters, TwoBitGun two_bit_gun = TwoBitGun::upper_of_three)
        : red(mask_of(letters, 'r')),
          green(mask_of(letters, 'g')),
          blue(mask_of(letters, 'b')),
          intensity(mask_of(letters, 'i')),
          two_bit_gun(two_bit_gun) {}

    static constexpr u32 mask_of(std::string_view letters, char wanted) {
        u32 mask = 0;
        for (const char letter : letters) {
            if (letter != ' ') mask = mask << 1 | (letter == wanted);
        }
        return mask;
    }

    u32 red;
    u32 green;
    u32 blue;
    u32 intensity;
    TwoBitGun two_bit_gun;
};

// Where the word of a colour is kept.
enum class ColorStorage {
    byte,
    pair,                // two bytes in a row, the high one first
    little_endian_pair,  // the low one first
    split,               // the high byte in palette_ram, the low one in palette_ram_2
    word,
    word_pair,  // two words in a row, the high one first
};

// Sets the palette entry whose word includes this offset.
void update_color_from_ram(u32 offset, ColorStorage storage, const ColorLayout& layout);

template <ColorStorage storage, ColorLayout layout, std::span<u8>& ram = palette_ram>
void palette_ram8_write(u32 offset, u8 data) {
    ram[offset] = data;
    update_color_from_ram(offset, storage, layout);
}

template <ColorLayout layout, ColorStorage storage = ColorStorage::word>
void palette_ram16_write(u32 offset, u16 data, u16 mem_mask) {
    combine_data(palette_ram16[offset], data, mem_mask);
    update_color_from_ram(offset, storage, layout);
}

template <ColorLayout layout>
constexpr WriteHandler8 byte_writer = palette_ram8_write<ColorStorage::byte, layout>;
template <ColorLayout layout>
constexpr WriteHandler8 pair_writer = palette_ram8_write<ColorStorage::pair, layout>;
template <ColorLayout layout>
constexpr WriteHandler8 little_endian_writer = palette_ram8_write<ColorStorage::little_endian_pair, layout>;
template <ColorLayout layout>
constexpr WriteHandler8 split_writer = palette_ram8_write<ColorStorage::split, layout>;
template <ColorLayout layout>
constexpr WriteHandler8 split2_writer = palette_ram8_write<ColorStorage::split, layout, palette_ram_2>;
template <ColorLayout layout, ColorStorage storage = ColorStorage::word>
constexpr WriteHandler16 word_writer = palette_ram16_write<layout, storage>;

// clang-format off
constexpr auto palette_ram8_write_b2g3r3   = byte_writer<"bbgggrrr">;
constexpr auto palette_ram8_write_r3g3b2   = byte_writer<"rrrgggbb">;
constexpr auto palette_ram8_write_b3g3r2   = byte_writer<ColorLayout("bbbgggrr", TwoBitGun::linear)>;
constexpr auto palette_ram8_write_i2b2g2r2 = byte_writer<ColorLayout("iibbggrr", TwoBitGun::above_intensity)>;
constexpr auto palette_ram8_write_b2g2r4   = byte_writer<ColorLayout("bbggrrrr", TwoBitGun::above_low_red)>;

constexpr auto palette_ram8_pair_write_g4r4_x4b4 = pair_writer<"ggggrrrr xxxxbbbb">;
constexpr auto palette_ram8_pair_write_x4b4_g4r4 = pair_writer<"xxxxbbbb ggggrrrr">;
constexpr auto palette_ram8_pair_write_r4g4_x4b4 = pair_writer<"rrrrgggg xxxxbbbb">;
constexpr auto palette_ram8_pair_write_x4b4_r4g4 = pair_writer<"xxxxbbbb rrrrgggg">;
constexpr auto palette_ram8_pair_write_g4b4_x4r4 = pair_writer<"ggggbbbb xxxxrrrr">;
constexpr auto palette_ram8_pair_write_x4r4_g4b4 = pair_writer<"xxxxrrrr ggggbbbb">;
constexpr auto palette_ram8_pair_write_r4g4_b4x4 = pair_writer<"rrrrgggg bbbbxxxx">;
constexpr auto palette_ram8_pair_write_b4g4_r4x4 = pair_writer<"bbbbgggg rrrrxxxx">;

constexpr auto palette_ram8_word_be_write_x1b5g5r5 =          pair_writer<"xbbbbbgg gggrrrrr">;
constexpr auto palette_ram8_word_le_write_x1b5g5r5 = little_endian_writer<"xbbbbbgg gggrrrrr">;
constexpr auto palette_ram8_word_le_write_x1r5g5b5 = little_endian_writer<"xrrrrrgg gggbbbbb">;
constexpr auto palette_ram8_word_le_write_r5g5b5x1 = little_endian_writer<"rrrrrggg ggbbbbbx">;

constexpr auto palette_ram8_split_write_g4r4_x4b4  =  split_writer<"ggggrrrr xxxxbbbb">;
constexpr auto palette_ram8_split2_write_g4r4_x4b4 = split2_writer<"ggggrrrr xxxxbbbb">;
constexpr auto palette_ram8_split_write_r4g4_x4b4  =  split_writer<"rrrrgggg xxxxbbbb">;
constexpr auto palette_ram8_split2_write_r4g4_x4b4 = split2_writer<"rrrrgggg xxxxbbbb">;
constexpr auto palette_ram8_split_write_b4g4_x4r4  =  split_writer<"bbbbgggg xxxxrrrr">;
constexpr auto palette_ram8_split2_write_b4g4_x4r4 = split2_writer<"bbbbgggg xxxxrrrr">;
constexpr auto palette_ram8_split_write_b4x4_r4g4  =  split_writer<"bbbbxxxx rrrrgggg">;
constexpr auto palette_ram8_split2_write_b4x4_r4g4 = split2_writer<"bbbbxxxx rrrrgggg">;
constexpr auto palette_ram8_split_write_r4x4_b4g4  =  split_writer<"rrrrxxxx bbbbgggg">;
constexpr auto palette_ram8_split2_write_r4x4_b4g4 = split2_writer<"rrrrxxxx bbbbgggg">;

constexpr auto palette_ram16_write_x4b4g4r4   = word_writer<"xxxxbbbb ggggrrrr">;
constexpr auto palette_ram16_write_x4r4g4b4   = word_writer<"xxxxrrrr ggggbbbb">;
constexpr auto palette_ram16_write_r4g4b4x4   = word_writer<"rrrrgggg bbbbxxxx">;
constexpr auto palette_ram16_write_b4g4r4x4   = word_writer<"bbbbgggg rrrrxxxx">;
constexpr auto palette_ram16_write_x1b5g5r5   = word_writer<"xbbbbbgg gggrrrrr">;
constexpr auto palette_ram16_write_x1r5g5b5   = word_writer<"xrrrrrgg gggbbbbb">;
constexpr auto palette_ram16_write_x1g5r5b5   = word_writer<"xgggggrr rrrbbbbb">;
constexpr auto palette_ram16_write_r5g5b5x1   = word_writer<"rrrrrggg ggbbbbbx">;
constexpr auto palette_ram16_write_r4g4b4rgbx = word_writer<"rrrrgggg bbbbrgbx">;

// These three have more shades than a 15-bit screen shows: the board needs VIDEO_NEEDS_6BITS_PER_GUN.
constexpr auto palette_ram16_write_i4r4g4b4   = word_writer<"iiiirrrr ggggbbbb">;
constexpr auto palette_ram16_write_r4g4b4i4   = word_writer<"rrrrgggg bbbbiiii">;
constexpr auto palette_ram16_write_x8r8_g8b8  =
    word_writer<"xxxxxxxx rrrrrrrr gggggggg bbbbbbbb", ColorStorage::word_pair>;
// clang-format on

}  // namespace qova
