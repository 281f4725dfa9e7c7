// The inner loops of unscaled element drawing: one template for every depth, pen mode and kind of source.
#include "video/element_draw.h"
#include "video/gfx_decode.h"
#include "video/priority.h"

namespace qova {
namespace {

template <class Pixel, BlitVariant variant>
class ElementBlitter {
public:
    explicit ElementBlitter(const BlitJob& job) : job_(job), rule_{job.pens} {}

    // Flattened, so that the job stays in registers: a store of a pixel could otherwise alias it.
    [[gnu::flatten]] void run() const {
        for (int line = 0; line < job_.across.count; ++line) {
            draw_line(job_.source + (job_.across.source + line) * job_.source_pitch,
                      reinterpret_cast<Pixel*>(job_.dest) + line * job_.across.dest_step,
                      variant.priority ? job_.priority + line * job_.across.priority_step : nullptr);
        }
    }

private:
    using Rule = PenRule<Pixel, variant>;

    void draw_line(const u8* source, Pixel* dest, u8* priority) const {
        const WalkAxis& along = job_.along;
        for (int i = skip_empty_start(source); i < along.count; ++i) {
            const u8 value = stored_pixel<variant.packed>(source, along.source + i);
            if (rule_.skips(value)) continue;
            Pixel& pixel = dest[i * along.dest_step];
            if constexpr (variant.priority) {
                draw_with_priority(value, pixel, priority[i * along.priority_step]);
            } else {
                pixel = static_cast<Pixel>(rule_.apply(value, pixel));
            }
        }
    }

    // Letters and sprites have empty margins and empty lines, which are passed four pixels at a time.
    int skip_empty_start(const u8* source) const {
        int skipped = 0;
        if constexpr (Rule::key_is_a_value && !variant.packed) {
            const u64 four_keys = u64{rule_.source.key} * 0x01010101;
            const u8* first = source + job_.along.source;
            while (skipped + 4 <= job_.along.count && load<u32>(first + skipped) == four_keys) skipped += 4;
        }
        return skipped;
    }

    void draw_with_priority(u8 value, Pixel& pixel, u8& priority) const {
        if (priority_allows(priority, job_.priority_mask)) {
            const u32 pen = rule_.apply(value, pixel);
            pixel = static_cast<Pixel>(priority & priority_shadow_bit ? shadowed_pen(pen) : pen);
        }
        const u8 shadow_mark = shadow_priority_clear ? 0 : priority_shadow_bit;
        priority =
            (priority & ~priority_shadow_bit) | (rule_.shadows(value) ? shadow_mark : priority_draw_value);
    }

    BlitJob job_;
    Rule rule_;
};

}  // namespace

void run_element_blitter(const PixelBitmap& bitmap, BlitVariant variant, const BlitJob& job) {
    BlitterFamily<ElementBlitter, BlitJob>::run(bitmap, variant, job);
}

}  // namespace qova
