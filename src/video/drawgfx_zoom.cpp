// Elements drawn larger or smaller. The pen modes are those of drawgfx, but a transparent colour is found by
// its pen, and only the draw-table modes know of shadows in the priority bitmap.
#include "base/message.h"
#include "video/drawgfx.h"
#include "video/element_draw.h"
#include "video/fixed_point.h"
#include "video/gfx_decode.h"
#include "video/priority.h"

namespace qova {
namespace {

// The source moves in 16.16 steps while the destination moves by whole pixels, so enlarging
// repeats stored pixels and shrinking passes over some. With a step of 0x8000 the first four
// pixels read stored pixels 0, 0, 1 and 1.
template <class Pixel, BlitVariant variant>
class ZoomBlitter {
public:
    explicit ZoomBlitter(const BlitJob& job) : job_(job), rule_{job.pens} {}

    void run() const {
        int source_line = job_.across.source;
        for (int line = 0; line < job_.across.count; ++line, source_line += job_.across.source_step) {
            // The line is cut to a whole number before it meets the pitch, or its fraction would
            // become an offset within the line.
            draw_line(job_.source + (source_line >> fixed_shift) * job_.source_pitch,
                      reinterpret_cast<Pixel*>(job_.dest) + line * job_.across.dest_step,
                      variant.priority ? job_.priority + line * job_.across.priority_step : nullptr);
        }
    }

private:
    void draw_line(const u8* source, Pixel* dest, u8* priority) const {
        const WalkAxis& along = job_.along;
        int position = along.source;
        for (int i = 0; i < along.count; ++i, position += along.source_step) {
            const u8 value = stored_pixel<variant.packed>(source, position >> fixed_shift);
            // A skipped pixel must leave before the priority code, or the transparent parts of an
            // element would hide what is drawn later.
            if (skips(value)) continue;
            Pixel& pixel = dest[i * along.dest_step];
            if constexpr (variant.priority) {
                draw_with_priority(value, pixel, priority[i * along.priority_step]);
            } else {
                pixel = static_cast<Pixel>(rule_.apply(value, pixel));
            }
        }
    }

    // A colour is compared after the colour lookup, so all pixel values that lead to its pen are
    // skipped. The key is a pen by then, because draw_zoomed has put it through pen_to_leave_out.
    bool skips(u8 value) const {
        if (variant.operation == PenOperation::skip_color) return rule_.pen(value) == rule_.source.key;
        return rule_.skips(value);
    }

    // The test reads the old priority and so must come before the writes below. Those do not
    // depend on its result: a hidden part of the element still marks its place for elements drawn
    // afterwards.
    void draw_with_priority(u8 value, Pixel& pixel, u8& priority) const {
        const bool visible = priority_allows(priority, job_.priority_mask);
        u32 pen = rule_.apply(value, pixel);
        if (variant.operation != PenOperation::draw_table) {
            priority = priority_draw_value;
        } else if (rule_.shadows(value)) {
            if (!shadow_priority_clear) priority |= priority_shadow_bit;
        } else {
            // An ordinary pixel that lands where an earlier shadow set the bit is drawn in its
            // shadowed pen. The bit must be read before the next line clears it.
            if (priority & priority_shadow_bit) pen = shadowed_pen(pen);
            priority = (priority & ~priority_shadow_bit) | priority_draw_value;
        }
        if (visible) pixel = static_cast<Pixel>(pen);
    }

    BlitJob job_;
    PenRule<Pixel, variant> rule_;
};

// The range test relies on the order of the enumerators. scale_and_blit uses the result of
// blit_variant without a test, so a mode let through here must be one that operation_of knows.
bool can_zoom(PenMode mode) {
    return mode >= PEN_MODE_TRANSPARENT_PEN && mode <= PEN_MODE_ALPHA &&
           mode != PEN_MODE_TRANSPARENT_MASK_RAW && mode != PEN_MODE_OR;
}

// The product is taken in 64 bits, since a size times a 16.16 scale can pass the range of int. The
// rounding decides exact halves: 5 pixels at 0x8000 are 2.5, which fixed_half makes 3 and
// fixed_half - 1 makes 2.
int scaled_size(int size, i32 scale, i32 rounding) {
    return static_cast<int>((i64{size} * scale + rounding) >> fixed_shift);
}

// The destination is always written forwards; a flipped element is read from its far edge, which the 16.16
// walk of a scaled source does with a negative step: drawn pixel i samples where pixel drawn_size - 1 - i
// would unflipped.
WalkAxis walk_flipping_source(int first, int last, int position, int size, int drawn_size, bool flip,
                              int dest_step, int priority_step) {
    // Rounding the step down keeps the last sample inside the element: 16 pixels drawn as 24 give
    // a step of 43690, and pixel 23 reads 1004870 >> 16 = 15. With 3 pixels clipped off at the
    // start, the walk begins at 3 * step, or at 20 * step if flipped.
    const int step = (size << fixed_shift) / drawn_size;
    const int skipped = first - position;
    return {.count = last - first + 1,
            .source = step * (flip ? drawn_size - 1 - skipped : skipped),
            .source_step = flip ? -step : step,
            .dest_step = dest_step,
            .priority_step = priority_step};
}

void scale_and_blit(PixelBitmap& bitmap, ElementDraw draw, i32 scalex, i32 scaley) {
    const GraphicsElement& gfx = *draw.gfx;
    // On such a screen the set was built with its width and height exchanged, so the scales must
    // follow to stay with their own axes.
    if (Machine->orientation & ORIENT_SWAP_XY) std::swap(scalex, scaley);

    // An exact half counts as a pixel of the picture, but not towards its place on a mirrored screen.
    const int width = scaled_size(gfx.width, scalex, fixed_half);
    const int height = scaled_size(gfx.height, scaley, fixed_half);
    draw.at = place_element(bitmap, draw.at, scaled_size(gfx.width, scalex, fixed_half - 1),
                            scaled_size(gfx.height, scaley, fixed_half - 1));
    const ClipRect area = covered_area(bitmap, draw, width, height);
    // This must come before the walks are set up, which divide by the drawn size, and that can
    // round to 0.
    if (area.empty()) return;

    const Placement& at = draw.at;
    const int priority_pitch = draw.priority ? draw.priority->rowpixels : 0;
    const BlitJob job =
        make_blit_job(bitmap, draw, {area.min_x, area.min_y},
                      walk_flipping_source(area.min_x, area.max_x, at.x, gfx.width, width, at.flip_x, 1, 1),
                      walk_flipping_source(area.min_y, area.max_y, at.y, gfx.height, height, at.flip_y,
                                           bitmap.rowpixels, priority_pitch));
    BlitterFamily<ZoomBlitter, BlitJob>::run(bitmap, *blit_variant(draw), job);
}

void draw_zoomed(PixelBitmap& bitmap, ElementDraw draw, i32 scalex, i32 scaley) {
    if (scalex == 0 || scaley == 0) return;
    // Scale 1.0 is handed on before the mode is checked, which is why the opaque modes are
    // accepted there.
    if (scalex == fixed_one && scaley == fixed_one) return draw_element(bitmap, draw);
    if (!can_zoom(draw.mode)) return ui_show_message("drawgfxzoom unsupported trans %02x", draw.mode);
    if (!draw.gfx || draw.gfx->colortable.empty() || !wrap_code_and_color(draw)) return;

    // Without blending the element is drawn solid. In PEN_MODE_ALPHA_PEN the pen carries a blend
    // value above its low 8 bits, which has to go: 0x800f becomes pen 0x0f.
    if (is_alpha_mode(draw.mode) && !alpha_active) {
        draw.mode = PEN_MODE_TRANSPARENT_PEN;
        draw.pen = bits(draw.pen, 0, 8);
    }
    if (draw.mode == PEN_MODE_TRANSPARENT_COLOR) draw.pen = pen_to_leave_out(draw.pen);
    scale_and_blit(bitmap, draw, scalex, scaley);
}

}  // namespace

void drawgfxzoom(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
                 int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen, i32 scalex, i32 scaley) {
    draw_zoomed(bitmap, {gfx, code, color, {sx, sy, flipx, flipy}, clip, mode, pen}, scalex, scaley);
}

void drawgfxzoom_masked(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                        bool flipy, int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen, i32 scalex,
                        i32 scaley, u32 priority_mask) {
    const Placement at = {sx, sy, flipx, flipy};
    draw_zoomed(bitmap, {gfx, code, color, at, clip, mode, pen, priority_bitmap.get(), priority_mask}, scalex,
                scaley);
}

void drawgfxzoom_priority(PixelBitmap& bitmap, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                          bool flipy, int sx, int sy, const ClipRect* clip, PenMode mode, u32 pen, i32 scalex,
                          i32 scaley, u32 priority_mask) {
    drawgfxzoom_masked(bitmap, gfx, code, color, flipx, flipy, sx, sy, clip, mode, pen, scalex, scaley,
                       priority_mask | behind_earlier_sprites);
}

}  // namespace qova
