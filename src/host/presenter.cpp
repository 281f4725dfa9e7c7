// Decides how much of a frame has to be copied, and copies it.
#include "host/presenter.h"

#include "host/blitter.h"
#include "host/brightness_ramp.h"

namespace qova {
namespace {

bool fits_dirty_grid(const ClipRect& area) {
    return area.width() <= dirty_grid_columns * dirty_cell_size &&
           area.height() <= dirty_grid_rows * dirty_cell_size;
}

}  // namespace

const Picture& Presenter::render(const Frame& frame, const ClipRect& area, const PictureLayout& layout,
                                 const EffectInfo& effect, float brightness) {
    const Basis basis = {&frame.bitmap, area, layout.scale, brightness};
    const bool starts_afresh = basis != basis_ || picture_.size != layout.picture;
    if (starts_afresh) picture_ = Picture(layout.picture, format_);
    basis_ = basis;

    // The ramp works on the whole picture, and must not meet a pixel twice.
    const bool has_ramp = brightness != 0;
    perform_blit(
        {.source = frame.bitmap,
         .area = intersection(area, frame.bitmap.bounds()),
         .pens = frame.pens,
         .destination = picture_,
         .destination_x = layout.border,
         .destination_y = layout.border,
         .scale = layout.scale,
         .scanline_row = layout.scanline_row,
         .effect = effect_for_scale(effect, layout.scale),
         .dirty_cells_only = frame.dirty_cells_only && !starts_afresh && !has_ramp && fits_dirty_grid(area)});
    if (has_ramp) apply_brightness_ramp(picture_, brightness);
    return picture_;
}

}  // namespace qova
