#include "video/drawgfx.h"

#include "base/message.h"
#include "cpu/scheduler.h"
#include "video/element_draw.h"
#include "video/priority.h"

namespace qova {
namespace {

// Without blending, the translucent pen is shown on every other frame.
void replace_alpha_mode(ElementDraw& draw) {
    if (draw.mode == PEN_MODE_ALPHA_PEN && bit(cpu_get_current_frame(), 0)) {
        draw.mode = PEN_MODE_TRANSPARENT_MASK;
        draw.pen = 1u << bits(draw.pen, 0, 5) | 1u << bits(draw.pen, 8, 5);
    } else {
        draw.mode = PEN_MODE_TRANSPARENT_PEN;
        draw.pen = bits(draw.pen, 0, 8);
    }
}

// The transparent values as a mask to compare with the element's pen usage, where that can be done.
std::optional<u32> transparent_values(const ElementDraw& draw) {
    if (draw.gfx->pen_usage.empty()) return std::nullopt;
    if (draw.mode == PEN_MODE_TRANSPARENT_MASK) return draw.pen;
    if (draw.mode == PEN_MODE_TRANSPARENT_PEN && draw.pen < 32) return 1u << draw.pen;
    return std::nullopt;
}

// Spares the table look-up on an indexed screen without a colour table, where entry i holds pen i.
void use_raw_pens_if_equal(BlitVariant& variant, PenSource& pens) {
    const MachineRecord& board = *Machine->machine_record;
    if (variant.raw || board.color_table_len != 0 || (board.video_attributes & VIDEO_RGB_DIRECT)) return;
    const std::optional<size_t> entry = colortable_entry(pens.color_pens);
    if (!entry || *entry >= static_cast<size_t>(board.color_count)) return;
    variant.raw = true;
    pens.pen_base = static_cast<u32>(*entry);
}

void find_game_colors(BlitVariant& variant, PenSource& pens) {
    const std::optional<size_t> entry = colortable_entry(pens.color_pens);
    if (!entry) {
        variant.operation = PenOperation::opaque;  // a set with pens of its own shows no palette colour
    } else if (Machine->game_colortable.empty()) {
        variant.operation = PenOperation::skip_pen;  // entry i is colour i
        pens.key -= static_cast<u32>(*entry);
    } else {
        pens.game_colors = &Machine->game_colortable[*entry];
    }
}

// The source is always read forwards; a flipped element is written from its far edge. Reading stored lines in
// order is what lets the blitter pass an empty start four pixels at a time.
WalkAxis walk_flipping_dest(int first, int last, int position, int size, bool flip, int dest_step,
                            int priority_step) {
    const int direction = flip ? -1 : 1;
    return {.count = last - first + 1,
            .source = flip ? position + size - 1 - last : first - position,
            .dest_step = direction * dest_step,
            .priority_step = direction * priority_step};
}

// The draw is in the bitmap's coordinates by now.
void clip_and_blit(PixelBitmap& bitmap, const ElementDraw& draw) {
    const GraphicsElement& gfx = *draw.gfx;
    const ClipRect area = covered_area(bitmap, draw, gfx.width, gfx.height);
    if (area.empty()) return;
    if (dirty_tracking()) mark_dirty(area);

    std::optional<BlitVariant> variant = blit_variant(draw);
    if (!variant) {
        ui_show_message(draw.priority ? "pdrawgfx pen mode not supported" : "drawgfx pen mode not supported");
        return;
    }

    const Placement& at = draw.at;
    const int priority_pitch = draw.priority ? draw.priority->rowpixels : 0;
    BlitJob job = make_blit_job(bitmap, draw,
                                {at.flip_x ? area.max_x : area.min_x, at.flip_y ? area.max_y : area.min_y},
                                walk_flipping_dest(area.min_x, area.max_x, at.x, gfx.width, at.flip_x, 1, 1),
                                walk_flipping_dest(area.min_y, area.max_y, at.y, gfx.height, at.flip_y,
                                                   bitmap.rowpixels, priority_pitch));
    if (variant->operation == PenOperation::skip_color) find_game_colors(*variant, job.pens);
    use_raw_pens_if_equal(*variant, job.pens);
    run_element_blitter(bitmap, *variant, job);
}

}  // namespace

void draw_element(PixelBitmap& bitmap, ElementDraw draw) {
    if (!draw.gfx) return ui_show_message("drawgfx() gfx == 0");
    const GraphicsElement& gfx = *draw.gfx;
    if (gfx.colortable.empty() && !is_raw_mode(draw.mode)) {
        return ui_show_message("drawgfx() gfx->colortable == 0");
    }
    if (!wrap_code_and_color(draw)) return;
    if (is_alpha_mode(draw.mode) && !alpha_active) replace_alpha_mode(draw);

    if (const std::optional<u32> transparent = transparent_values(draw)) {
        const u32 used = gfx.pen_usage[draw.code];
        if (!(used & ~*transparent)) return;
        if (!(used & *transparent)) draw.mode = PEN_MODE_OPAQUE;
    }

    draw.at = place_element(bitmap, draw.at, gfx.width, gfx.height);
    clip_and_blit(bitmap, draw);
}

void drawgfx(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
             int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen) {
    draw_element(bitmap, {gfx, code, color, {sx, sy, flipx, flipy}, clip, mode, pen});
}

void drawgfx_masked(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                    bool flipy, int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen,
                    u32 priority_mask) {
    draw_element(
        bitmap,
        {gfx, code, color, {sx, sy, flipx, flipy}, clip, mode, pen, priority_bitmap.get(), priority_mask});
}

void pdrawgfx(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
              int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen, u32 priority_mask) {
    drawgfx_masked(bitmap, gfx, code, color, flipx, flipy, sx, sy, clip, mode, pen,
                   priority_mask | behind_earlier_sprites);
}

}  // namespace qova
