/*
 * Readies an element for its pixel loop, zoomed or not. Code and colour are wrapped first, the
 * picture is clipped to the area it may touch, and make_blit_job then turns both into pointers and
 * walks, while blit_variant picks the loop. The order matters, because make_blit_job indexes the
 * element data and the colour table without checks.
 */
#include "video/element_draw.h"

#include "video/gfx_decode.h"

namespace qova {
namespace {

std::optional<PenOperation> operation_of(PenMode mode) {
    switch (mode) {
    case PEN_MODE_OPAQUE:
    case PEN_MODE_OPAQUE_RAW: return PenOperation::opaque;
    case PEN_MODE_TRANSPARENT_PEN:
    case PEN_MODE_TRANSPARENT_PEN_RAW: return PenOperation::skip_pen;
    case PEN_MODE_TRANSPARENT_MASK:
    case PEN_MODE_TRANSPARENT_MASK_RAW: return PenOperation::skip_mask;
    case PEN_MODE_TRANSPARENT_COLOR: return PenOperation::skip_color;
    case PEN_MODE_DRAW_TABLE:
    case PEN_MODE_DRAW_TABLE_RAW: return PenOperation::draw_table;
    case PEN_MODE_OR_RAW: return PenOperation::bitwise_or;
    case PEN_MODE_ALPHA_PEN: return PenOperation::alpha_pen;
    case PEN_MODE_ALPHA: return PenOperation::alpha;
    default: return std::nullopt;
    }
}

PenSource pen_source(const ElementDraw& draw) {
    PenSource pens = {.pen_base = draw.color, .key = draw.pen};
    if (!is_raw_mode(draw.mode)) {
        // Colour 3 at a granularity of 16 starts at entry 48 of the colour table. Raw modes leave
        // color_pens unset and go by pen_base.
        pens.color_pens = draw.gfx->colortable.data() + draw.color * draw.gfx->color_granularity;
    }
    if (draw.mode == PEN_MODE_ALPHA_PEN) {
        pens.key = bits(draw.pen, 0, 8);
        pens.blend_value = bits(draw.pen, 8, 8);
    }
    return pens;
}

}  // namespace

bool wrap_code_and_color(ElementDraw& draw) {
    // The tests for 0 guard the divisions below. In a set of 128, code 130 becomes 2. A raw mode's
    // colour is a pen base and stays as given.
    if (draw.gfx->total_elements == 0) return false;
    draw.code %= draw.gfx->total_elements;
    if (is_raw_mode(draw.mode)) return true;
    if (draw.gfx->total_colors == 0) return false;
    draw.color %= draw.gfx->total_colors;
    return true;
}

ClipRect covered_area(const PixelBitmap& bitmap, const ElementDraw& draw, int width, int height) {
    const ClipRect area =
        intersection(rect_at(draw.at.x, draw.at.y, width, height), drawable_area(bitmap, draw.clip));
    // The zoomed loop writes priorities without a bounds check, so a smaller priority bitmap must
    // shrink the area.
    return draw.priority ? intersection(area, draw.priority->bounds()) : area;
}

BlitJob make_blit_job(PixelBitmap& bitmap, const ElementDraw& draw, Point first, WalkAxis x, WalkAxis y) {
    const bool swapped = draw.gfx->flags & GFX_SWAPXY;
    return {
        .source = element_data(*draw.gfx, draw.code),
        .source_pitch = draw.gfx->line_modulo,
        .dest = bitmap.line<u8>(first.y) + first.x * bitmap.bytes_per_pixel(),
        .priority = draw.priority ? draw.priority->line<u8>(first.y) + first.x : nullptr,
        .priority_mask = draw.priority_mask,
        .along = swapped ? y : x,
        .across = swapped ? x : y,
        .pens = pen_source(draw),
    };
}

std::optional<BlitVariant> blit_variant(const ElementDraw& draw) {
    const std::optional<PenOperation> operation = operation_of(draw.mode);
    if (!operation) return std::nullopt;
    return BlitVariant{*operation, is_raw_mode(draw.mode), (draw.gfx->flags & GFX_PACKED) != 0,
                       draw.priority != nullptr};
}

}  // namespace qova
