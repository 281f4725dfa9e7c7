// What a pen mode does to one pixel of an element, and the table that picks a loop made for it. Plain and
// zoomed drawing each have a family of such loops.
#pragma once

#include <array>
#include <utility>

#include "base/bits.h"
#include "video/alpha.h"
#include "video/drawgfx.h"
#include "video/palette.h"

namespace qova {

enum class PenOperation { opaque, skip_pen, skip_mask, skip_color, draw_table, bitwise_or, alpha_pen, alpha };
constexpr size_t pen_operation_count = 8;

// Everything about a draw that is settled at compile time, apart from the pixel type.
struct BlitVariant {
    PenOperation operation;
    bool raw;       // pens are a base plus the value, not looked up
    bool packed;    // two pixels a byte
    bool priority;  // through the priority bitmap
};

// What the rule reads, settled once for each element.
struct PenSource {
    const u32* color_pens = nullptr;
    u32 pen_base = 0;
    const u16* game_colors = nullptr;  // the palette colour behind each of color_pens
    u32 key = 0;                       // the value, the mask or the colour to leave out
    u32 blend_value = 0;
};

template <class Pixel, BlitVariant variant>
struct PenRule {
    static constexpr PenOperation operation = variant.operation;
    static constexpr bool blends = operation == PenOperation::alpha || operation == PenOperation::alpha_pen;

    // An 8-bit pixel has no components to blend.
    static constexpr bool possible = !blends || sizeof(Pixel) > 1;

    static constexpr bool key_is_a_value = operation != PenOperation::opaque &&
                                           operation != PenOperation::skip_mask &&
                                           operation != PenOperation::skip_color;

    PenSource source;

    u32 pen(u8 value) const { return variant.raw ? source.pen_base + value : source.color_pens[value]; }

    bool shadows(u8 value) const {
        return operation == PenOperation::draw_table && pen_drawmode_table[value] == DrawAction::shadow;
    }

    bool skips(u8 value) const {
        switch (operation) {
        case PenOperation::opaque: return false;
        case PenOperation::skip_mask: return bit(source.key, value % 32);
        case PenOperation::skip_color: return source.game_colors[value] == source.key;
        case PenOperation::draw_table:
            return value == source.key || (pen_drawmode_table[value] != DrawAction::draw && !shadows(value));
        default: return value == source.key;
        }
    }

    // The new pixel, before it is cut to the bitmap's width.
    u32 apply(u8 value, Pixel under) const {
        if (shadows(value)) return shadowed_pen(under);
        if (operation == PenOperation::bitwise_or) return under | pen(value);
        if (blends && (operation == PenOperation::alpha || value == source.blend_value)) {
            return alpha_blend<Pixel>(pen(value), under);
        }
        return pen(value);
    }
};

// One instance of `Loop<Pixel, variant>::run` for every pixel type and variant.
template <template <class, BlitVariant> class Loop, class Job>
class BlitterFamily {
public:
    static void run(const PixelBitmap& bitmap, BlitVariant variant, const Job& job) {
        with_pixel_type(bitmap, [&]<class Pixel>(Pixel) { members<Pixel>[index_of(variant)](job); });
    }

private:
    using Member = void (*)(const Job&);
    static constexpr size_t variant_count = pen_operation_count * 8;

    static constexpr size_t index_of(BlitVariant variant) {
        return static_cast<size_t>(variant.operation) << 3 | variant.raw << 2 | variant.packed << 1 |
               variant.priority;
    }

    static constexpr BlitVariant variant_at(size_t index) {
        return {static_cast<PenOperation>(index >> 3), bit(index, 2), bit(index, 1), bit(index, 0)};
    }

    template <class Pixel, BlitVariant variant>
    static void member(const Job& job) {
        if constexpr (PenRule<Pixel, variant>::possible) Loop<Pixel, variant>(job).run();
    }

    template <class Pixel, size_t... index>
    static constexpr std::array<Member, variant_count> make_members(std::index_sequence<index...>) {
        return {member<Pixel, variant_at(index)>...};
    }

    template <class Pixel>
    static constexpr auto members = make_members<Pixel>(std::make_index_sequence<variant_count>());
};

}  // namespace qova
