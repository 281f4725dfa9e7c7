// Turns graphics ROMs into sets of tiles or sprites, as a layout describes them.
#pragma once

#include <memory>
#include <span>

#include "base/types.h"
#include "machine/graphics_element.h"

namespace qova {

// As a layout's first plane offset: the data already holds a pixel in each byte (or, up to four planes, in
// each nibble) and is used where it lies. The first x offset is then where it starts, and the first y
// offset the length of a row.
constexpr u32 RAW_LAYOUT_MARKER = 0x12345678;

// A layout's total or offset, as a part of the region. A number of bits may be added to an offset.
constexpr u32 region_fraction(u32 numerator, u32 denominator) {
    return 0x80000000 | numerator << 27 | denominator << 23;
}

// The layout with its fractions worked out for a region of this many bytes.
ElementLayout resolve_layout(ElementLayout layout, size_t region_length);

// Builds a set for the current orientation from a layout without fractions; its colour table and colour
// count are the caller's to set. Bits past the end of `data` are zero, and a raw set ends where `data` does.
std::unique_ptr<GraphicsElement> build_gfx_element(std::span<const u8> data, const ElementLayout& layout);

// Decodes one element again, for boards that keep their tiles in RAM. A raw set needs only its pen usage.
// A code past the set is logged and changes nothing.
void decode_element(GraphicsElement& gfx, u32 code, std::span<const u8> data, const ElementLayout& layout);
void compute_pen_usage(GraphicsElement& gfx, u32 code);

// Fills the machine's element slots from a board's decode list. The palette must have been started.
void decode_gfx_list(std::span<const DecodeEntry> list);

// A pixel of one stored line of an element.
template <bool packed>
constexpr u8 stored_pixel(const u8* line, unsigned index) {
    if constexpr (packed) return (line[index / 2] >> (index % 2 * 4)) & 0x0f;
    return line[index];
}

inline const u8* element_data(const GraphicsElement& gfx, u32 code) {
    return gfx.gfxdata + size_t{code} * gfx.char_modulo;
}

}  // namespace qova
