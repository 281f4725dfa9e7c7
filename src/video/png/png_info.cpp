/*
 * Works on PNG images held in memory: the checksum of a chunk, samples narrower than a byte, and
 * the trimming of a palette. Expanding and packing swap `pixels` between a byte per pixel and the
 * file's tight rows, but leave bit_depth alone, so row_bytes() describes only the packed form.
 * Deleting colours needs the expanded form.
 */
#include "video/png/png_info.h"

#include <zlib.h>

#include "base/bits.h"
#include "base/log.h"

namespace qova {
namespace {

// The leftmost pixel of a byte lies in its top bits.
int sample_shift(size_t x, int bit_depth) {
    // At 2 bits, pixel 5 lies in byte 1 and gets shift 8 - 2 - 2 = 4, behind pixel 4 at shift 6.
    return 8 - bit_depth - static_cast<int>(x * bit_depth % 8);
}

}  // namespace

int PngInfo::samples_per_pixel() const {
    switch (color_type) {
    case PNG_GREY:
    case PNG_PALETTE: return 1;
    case PNG_GREY_ALPHA: return 2;
    case PNG_RGB: return 3;
    case PNG_RGB_ALPHA: return 4;
    default: return 0;
    }
}

u32 png_chunk_crc(std::span<const u8> type, std::span<const u8> data) {
    const uLong crc = crc32_z(0, type.data(), type.size());
    // crc32_z answers a null buffer with its initial value, which would lose the type's part of
    // the sum, and an empty span may hold null.
    return static_cast<u32>(data.empty() ? crc : crc32_z(crc, data.data(), data.size()));
}

u8 png_sample(const u8* row, size_t x, int bit_depth) {
    return static_cast<u8>(bits(row[x * bit_depth / 8], sample_shift(x, bit_depth), bit_depth));
}

void png_expand_bits(PngInfo& png) {
    if (png.bit_depth >= 8) return;
    std::vector<u8> expanded(size_t{png.width} * png.height);
    for (size_t y = 0; y < png.height; ++y) {
        const u8* row = &png.pixels[y * png.row_bytes()];
        for (size_t x = 0; x < png.width; ++x) {
            expanded[y * png.width + x] = png_sample(row, x, png.bit_depth);
        }
    }
    png.pixels = std::move(expanded);
}

void png_pack_bits(PngInfo& png) {
    if (png.bit_depth >= 8) return;
    std::vector<u8> packed(png.row_bytes() * png.height);
    for (size_t y = 0; y < png.height; ++y) {
        u8* row = &packed[y * png.row_bytes()];
        for (size_t x = 0; x < png.width; ++x) {
            // The OR relies on the zeroed buffer and on pixel values that fit the bit depth; a
            // larger one would spill into its neighbours.
            row[x * png.bit_depth / 8] |= png.pixels[y * png.width + x] << sample_shift(x, png.bit_depth);
        }
    }
    png.pixels = std::move(packed);
}

void png_delete_unused_colors(PngInfo& png) {
    std::array<bool, png_max_palette_entries> used{};
    for (const u8 pixel : png.pixels) used[pixel] = true;

    std::array<u8, png_max_palette_entries> new_index{};
    std::vector<Rgb> palette;
    std::vector<u8> trans;
    for (size_t entry = 0; entry < png.palette.size(); ++entry) {
        if (!used[entry]) continue;
        new_index[entry] = static_cast<u8>(palette.size());
        palette.push_back(png.palette[entry]);
        // Entries are kept in ascending order, so those with an alpha still come first and `trans`
        // stays aligned with the palette.
        if (entry < png.trans.size()) trans.push_back(png.trans[entry]);
    }
    for (u8& pixel : png.pixels) pixel = new_index[pixel];

    if (const size_t dropped = png.palette.size() - palette.size()) {
        error_log_printf("%zu unused pen(s) deleted\n", dropped);
    }
    png.palette = std::move(palette);
    png.trans = std::move(trans);
}

}  // namespace qova
