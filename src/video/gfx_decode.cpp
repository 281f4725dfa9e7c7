/*
 * Builds element sets in one of two forms. Planar data is decoded bit by bit into a buffer that
 * the set owns, one byte to a pixel; data with the raw marker stays where it is and the set points
 * into it. A layout with fractions has to pass through resolve_layout first. Both forms end in
 * compute_pen_usage, and an empty decoded buffer is how decode_element recognises a raw set.
 */
#include "video/gfx_decode.h"

#include <algorithm>

#include "base/bits.h"
#include "base/log.h"
#include "base/spans.h"
#include "machine/machine.h"

namespace qova {
namespace {

constexpr u32 max_pens_with_usage = 32;
constexpr int max_packed_planes = 4;

bool is_fraction(u32 value) {
    return bit(value, 31);
}

// The numerator is in bits 27 to 30 and the denominator in bits 23 to 26: region_fraction(1, 2) of
// 524288 bits is 262144. The multiplication comes first, in 64 bits, so that no remainder is lost
// early.
u32 fraction_of(u64 whole, u32 fraction) {
    return static_cast<u32>(whole * bits(fraction, 27, 4) / bits(fraction, 23, 4));
}

void resolve_offsets(std::span<u32> offsets, u64 region_bits) {
    for (u32& offset : offsets) {
        // Bits 0 to 22 are added to the part: a half of 524288 bits with 4 added gives 262148.
        if (is_fraction(offset)) offset = fraction_of(region_bits, offset) + bits(offset, 0, 23);
    }
}

bool data_bit(std::span<const u8> data, u64 offset) {
    // Bits count from the top of a byte: offset 10 is bit 5 of byte 1.
    return offset / 8 < data.size() && bit(data[offset / 8], 7 - offset % 8);
}

struct StoredShape {
    int lines;
    int line_length;  // in pixels
};

StoredShape stored_shape(const GraphicsElement& gfx) {
    if (gfx.flags & GFX_SWAPXY) return {gfx.width, gfx.height};
    return {gfx.height, gfx.width};
}

template <bool packed>
u32 pens_used(const GraphicsElement& gfx, u32 code) {
    const StoredShape shape = stored_shape(gfx);
    const u8* data = element_data(gfx, code);
    u32 usage = 0;
    for (int line = 0; line < shape.lines; ++line, data += gfx.line_modulo) {
        int index = 0;
        // Sprite ROMs run to many megabytes: a packed byte gives its two pens at once.
        for (; packed && index + 1 < shape.line_length; index += 2) {
            usage |= 1u << (data[index / 2] & 0x0f) | 1u << (data[index / 2] >> 4);
        }
        // Takes the odd last pixel of a packed line, or the whole of an unpacked one. Folding by
        // 32 keeps the shift in range when a raw byte holds a larger value.
        for (; index < shape.line_length; ++index) usage |= 1u << stored_pixel<packed>(data, index) % 32;
    }
    return usage;
}

// A driver's code may name no element of the set.
bool is_element(const GraphicsElement& gfx, u32 code, const char* caller) {
    if (code < gfx.total_elements) return true;
    error_log_printf("error: %s() called with code %u, but the set holds %u\n", caller, code,
                     gfx.total_elements);
    return false;
}

// How many elements of a raw set lie wholly within so many bytes.
u32 raw_elements_within(const GraphicsElement& gfx, size_t length) {
    const StoredShape shape = stored_shape(gfx);
    const int last_line = gfx.flags & GFX_PACKED ? (shape.line_length + 1) / 2 : shape.line_length;
    const size_t extent = (shape.lines - 1) * gfx.line_modulo + last_line;
    if (length < extent) return 0;
    // Elements with no distance between them share the same bytes, so if one fits they all do. The
    // test also guards the division below.
    if (gfx.char_modulo == 0) return gfx.total_elements;
    return static_cast<u32>(std::min<size_t>(gfx.total_elements, (length - extent) / gfx.char_modulo + 1));
}

void point_at_raw_data(GraphicsElement& gfx, std::span<const u8> data, const ElementLayout& layout) {
    // The flags must be complete before raw_elements_within is called, which reads the shape and
    // the packing from them.
    gfx.flags = GFX_DONT_FREE;
    if (layout.planes <= max_packed_planes) gfx.flags |= GFX_PACKED;
    if (Machine->orientation & ORIENT_SWAP_XY) gfx.flags |= GFX_SWAPXY;
    gfx.line_modulo = static_cast<int>(layout.yoffset[0] / 8);
    gfx.char_modulo = static_cast<int>(layout.charincrement / 8);

    const std::span<const u8> pixels = from_offset(data, layout.xoffset[0] / 8);
    gfx.gfxdata = pixels.data();
    gfx.total_elements = raw_elements_within(gfx, pixels.size());
}

void allocate_decoded_data(GraphicsElement& gfx) {
    gfx.line_modulo = gfx.width;
    gfx.char_modulo = gfx.width * gfx.height;
    gfx.decoded.resize(size_t{gfx.total_elements} * gfx.char_modulo);
    gfx.gfxdata = gfx.decoded.data();
}

u8 decoded_value(std::span<const u8> data, const ElementLayout& layout, u64 offset) {
    u8 value = 0;
    for (const u32 plane : std::span(layout.planeoffset).first(layout.planes)) {
        // The first plane listed ends up as the highest bit: plane bits 1, 0, 1 give the value 5.
        value = value << 1 | data_bit(data, offset + plane);
    }
    return value;
}

void decode_pixels(GraphicsElement& gfx, u32 code, std::span<const u8> data, const ElementLayout& layout) {
    // A set that keeps its axes exchanged undoes the turn of the screen.
    const bool turned = bool(Machine->orientation & ORIENT_SWAP_XY) != bool(gfx.flags & GFX_SWAPXY);
    const auto& line_offsets = turned ? layout.xoffset : layout.yoffset;
    const auto& pixel_offsets = turned ? layout.yoffset : layout.xoffset;
    const StoredShape shape = stored_shape(gfx);

    for (int line = 0; line < shape.lines; ++line) {
        u8* pixels = &gfx.decoded[size_t{code} * gfx.char_modulo + line * gfx.line_modulo];
        const u64 line_start = u64{code} * layout.charincrement + line_offsets[line];
        for (int index = 0; index < shape.line_length; ++index) {
            const u8 value = decoded_value(data, layout, line_start + pixel_offsets[index]);
            if (gfx.flags & GFX_PACKED) {
                // The even pixel overwrites the byte and so clears the old upper nibble, and the
                // odd one is added to it. Pixels must therefore go in rising order, and decoding
                // again needs no clearing.
                pixels[index / 2] = index % 2 == 0 ? value : pixels[index / 2] | value << 4;
            } else {
                pixels[index] = value;
            }
        }
    }
}

}  // namespace

ElementLayout resolve_layout(ElementLayout layout, size_t region_length) {
    const u64 region_bits = u64{region_length} * 8;
    if (is_fraction(layout.total)) {
        // The total is a part of the number of elements that the region could hold: at 256 bits
        // each, 524288 bits hold 2048, and a half of that is 1024.
        layout.total = fraction_of(region_bits / layout.charincrement, layout.total);
    }
    resolve_offsets(layout.planeoffset, region_bits);
    resolve_offsets(layout.xoffset, region_bits);
    resolve_offsets(layout.yoffset, region_bits);
    return layout;
}

std::unique_ptr<GraphicsElement> build_gfx_element(std::span<const u8> data, const ElementLayout& layout) {
    auto gfx = std::make_unique<GraphicsElement>();
    gfx->width = layout.width;
    gfx->height = layout.height;
    if (Machine->orientation & ORIENT_SWAP_XY) std::swap(gfx->width, gfx->height);
    gfx->total_elements = layout.total;
    gfx->color_granularity = 1u << layout.planes;

    if (layout.planeoffset[0] == RAW_LAYOUT_MARKER) {
        point_at_raw_data(*gfx, data, layout);
    } else {
        allocate_decoded_data(*gfx);
    }
    // A usage mask has 32 bits, so a set with more pens keeps pen_usage empty and
    // compute_pen_usage leaves it alone. The size is taken here because the raw branch may have
    // lowered total_elements.
    if (gfx->color_granularity <= max_pens_with_usage) gfx->pen_usage.resize(gfx->total_elements);
    for (u32 code = 0; code < gfx->total_elements; ++code) decode_element(*gfx, code, data, layout);
    return gfx;
}

void decode_element(GraphicsElement& gfx, u32 code, std::span<const u8> data, const ElementLayout& layout) {
    if (!is_element(gfx, code, "decode_element")) return;
    if (!gfx.decoded.empty()) decode_pixels(gfx, code, data, layout);
    compute_pen_usage(gfx, code);
}

void compute_pen_usage(GraphicsElement& gfx, u32 code) {
    if (!is_element(gfx, code, "compute_pen_usage") || gfx.pen_usage.empty()) return;
    gfx.pen_usage[code] = gfx.flags & GFX_PACKED ? pens_used<true>(gfx, code) : pens_used<false>(gfx, code);
}

void decode_gfx_list(std::span<const DecodeEntry> list) {
    for (size_t slot = 0; slot < std::min(list.size(), Machine->gfx.size()); ++slot) {
        const DecodeEntry& entry = list[slot];
        const std::span<const u8> region = get_memory_region(entry.memory_region);
        // Fractions are taken of the whole region, although the data handed over begins at
        // entry.start.
        auto gfx = build_gfx_element(from_offset(region, entry.start),
                                     resolve_layout(*entry.gfxlayout, region.size()));
        gfx->colortable = from_offset(Machine->remapped_colortable, entry.color_codes_start);
        gfx->total_colors = entry.total_color_codes;
        Machine->gfx[slot] = std::move(gfx);
    }
}

}  // namespace qova
