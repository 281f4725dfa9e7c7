// A PNG image on its way in or out: the header's fields, and the pixels at each stage of their coding.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "base/types.h"
#include "osd/display.h"

namespace qova {

constexpr std::array<u8, 8> png_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t png_header_length = 13;
constexpr size_t png_max_palette_entries = 256;

enum PngColorType : u8 {
    PNG_GREY = 0,
    PNG_RGB = 2,
    PNG_PALETTE = 3,
    PNG_GREY_ALPHA = 4,
    PNG_RGB_ALPHA = 6,
};

struct PngInfo {
    u32 width = 0;
    u32 height = 0;
    u8 bit_depth = 8;  // of one sample
    PngColorType color_type = PNG_RGB;
    u8 compression = 0;
    u8 filter = 0;
    u8 interlace = 0;

    u32 pixels_per_unit_x = 0;
    u32 pixels_per_unit_y = 0;
    u8 unit = 0;  // 1 for the metre
    double gamma = 0;
    std::array<int, 4> screen_rect{};  // where artwork wants the game's picture

    std::vector<Rgb> palette;
    std::vector<u8> trans;  // the alpha of the first palette entries

    std::vector<u8> pixels;    // rows of row_bytes()
    std::vector<u8> filtered;  // the same, each behind the number of its filter
    std::vector<u8> deflated;

    // 0 for an unknown colour type.
    int samples_per_pixel() const;
    size_t row_bytes() const { return (u64{width} * bit_depth * samples_per_pixel() + 7) / 8; }
};

// The CRC that ends a chunk.
u32 png_chunk_crc(std::span<const u8> type, std::span<const u8> data);

// Pixel x of a row of one-sample pixels of up to 8 bits.
u8 png_sample(const u8* row, size_t x, int bit_depth);

// From pixels of 1, 2 or 4 bits to a byte for each, and back. The header keeps the file's bit depth.
void png_expand_bits(PngInfo& png);
void png_pack_bits(PngInfo& png);

// For a palette image with a byte for each pixel: drops the entries that no pixel uses.
void png_delete_unused_colors(PngInfo& png);

}  // namespace qova
