/*
 * Draws vectors as beams of light into a bitmap and logs the pixels it lights. begin_frame must
 * come first: it takes the bitmap, works out the scales and blackens the logged pixels of the
 * frame before, which spares a clear of the whole bitmap. draw_to then turns each end from the
 * game's coordinates into a fixed-point bitmap position and draws a plain or antialiased stroke.
 * Both kinds send their pixels through plot, which clips them, adds their light, logs them and can
 * mark the shared dirty grid.
 */
#include "video/vector/beam.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "machine/machine.h"
#include "video/rgb.h"

namespace qova {
namespace {

// Beyond this, pixels are drawn but never erased.
constexpr size_t max_logged_pixels = 850'000;

// Scales and step lengths have 28 fraction bits.
constexpr int fine_shift = 28;
constexpr int slope_steps = 2048;

// How long a step of one pixel is on a line of each slope from 0 to 1.
i64 step_length(i64 slope) {
    // Built once, on the first call. A slope of one half reads entry 1024, about 1.118. A slope
    // beyond 1 would index past the end, so the caller clamps it.
    static const auto table = [] {
        std::array<i32, slope_steps + 1> lengths;
        for (int i = 0; i <= slope_steps; ++i) {
            const double rise = static_cast<double>(i) / slope_steps;
            lengths[i] = static_cast<i32>(std::sqrt(1 + rise * rise) * (1 << fine_shift) + 0.5);
        }
        return lengths;
    }();
    return table[std::abs(slope) * slope_steps / fixed_one];
}

u32 dimmed(u32 colour, int level) {
    const Rgb full = unpack_components<8>(colour);
    return pack_components<8>(full.r * level >> 8, full.g * level >> 8, full.b * level >> 8);
}

// The top four bits are dropped: like the hardware's counters, a position wraps around. One that is still
// absurdly far out is brought in to where the product fits.
i64 scaled_coordinate(i32 coordinate, i64 scale) {
    // Keeps the product within 2 to the 60th, which bounds the result to 65536 pixels either way
    // in 16.16. A scale of 0 must not become a divisor.
    const i64 reach = (i64{1} << 60) / std::max<i64>(scale, 1);
    return std::clamp<i64>(sign_extend(coordinate, fine_shift), -reach, reach) * scale >> fine_shift;
}

i64 mirrored(i64 position, int size) {
    return i64{size - 1} * fixed_one - position;
}

// A bitmap can be larger than the grid.
void mark_cell(int x, int y) {
    const int column = x / dirty_cell_size;
    const int row = y / dirty_cell_size;
    if (column < dirty_grid_columns && row < dirty_grid_rows) dirty_grid[row][column] = 1;
}

}  // namespace

void Beam::begin_frame(PixelBitmap& bitmap) {
    bitmap_ = &bitmap;
    clip_ = bitmap.bounds();

    const auto scale = [&](int span, int pixels) {
        // The result has 28 fraction bits, which scaled_coordinate shifts away. With a shift of
        // 16, a span of 1024 and 512 pixels it is 2 to the 27th, or one half.
        return (i64{1} << (fine_shift + fixed_shift - settings.shift)) / std::max(span, 1) * pixels;
    };
    const ClipRect& visible = Machine->visible_area;
    scale_.x = scale(visible.max_x - visible.min_x, axes_exchanged() ? bitmap.height : bitmap.width);
    scale_.y = scale(visible.max_y - visible.min_y, axes_exchanged() ? bitmap.width : bitmap.height);

    with_pixel_type(bitmap, [&]<class Pixel>(Pixel) {
        for (const LitPixel pixel : pixel_log_) {
            if (clip_.contains(pixel.x, pixel.y)) bitmap.line<Pixel>(pixel.y)[pixel.x] = 0;
        }
    });
    pixel_log_.clear();
}

void Beam::set_clip(i32 x1, i32 y1, i32 x2, i32 y2) {
    clip_ = bitmap_->bounds();
    if (x1 >= x2 || y1 >= y2) return error_log_printf("Error in clipping parameters.\n");

    const Position first = in_bitmap(x1, y1);
    const Position second = in_bitmap(x2, y2);
    // Flips can reverse the corners, so their order is restored here. The far edge is exclusive:
    // positions 0 and 100 give pixels 0 to 99.
    const auto [left, right] = std::minmax(first.x, second.x);
    const auto [top, bottom] = std::minmax(first.y, second.y);
    const auto pixel = [](i64 position) { return static_cast<int>(position >> fixed_shift); };
    clip_ = intersection(clip_, {pixel(left), pixel(right) - 1, pixel(top), pixel(bottom) - 1});
}

void Beam::draw_to(i32 x, i32 y, u32 colour, int intensity, bool dirty) {
    const Position to = snapped(in_bitmap(x, y));
    // The position moves even when nothing is lit, so a zero intensity places the beam for the
    // next stroke.
    const Position from = std::exchange(position_, to);
    if (intensity == 0) return;

    // Once turned, a stroke is at least as long as it is high, so both drawing methods can step
    // along x; plot turns it back.
    const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
    const auto turned = [steep](Position at) { return steep ? Position{at.y, at.x} : at; };
    const Stroke stroke = {turned(from), turned(to), steep, dimmed(colour, intensity), dirty};
    if (settings.antialias) {
        draw_antialiased(stroke);
    } else {
        draw_plain(stroke);
    }
}

void Beam::mark_cells(size_t first, size_t end) const {
    for (size_t i = first; i < std::min(end, pixel_log_.size()); ++i) {
        mark_cell(pixel_log_[i].x, pixel_log_[i].y);
    }
}

void Beam::forget_pixels() {
    // A fresh vector gives back the memory, which clear would keep. begin_frame must run before
    // the next draw_to, as bitmap_ is now null.
    pixel_log_ = std::vector<LitPixel>();
    bitmap_ = nullptr;
}

bool Beam::axes_exchanged() const {
    return (settings.flip ^ Machine->orientation) & ORIENT_SWAP_XY;
}

Beam::Position Beam::in_bitmap(i32 x, i32 y) const {
    const int width = bitmap_->width;
    const int height = bitmap_->height;
    Position at = {scaled_coordinate(x, scale_.x), scaled_coordinate(y, scale_.y)};
    // The game's flips come before the swap and are measured along its own axes; the machine's
    // come after it, along the bitmap's.
    if (settings.flip & ORIENT_FLIP_X) at.x = mirrored(at.x, axes_exchanged() ? height : width);
    if (settings.flip & ORIENT_FLIP_Y) at.y = mirrored(at.y, axes_exchanged() ? width : height);
    if (axes_exchanged()) std::swap(at.x, at.y);
    if (Machine->orientation & ORIENT_FLIP_X) at.x = mirrored(at.x, width);
    if (Machine->orientation & ORIENT_FLIP_Y) at.y = mirrored(at.y, height);
    return at;
}

// A thin beam stays sharp only when it starts and ends on whole pixels.
Beam::Position Beam::snapped(Position at) const {
    if (settings.antialias && settings.width != fixed_one) return at;
    const i64 rounding = settings.antialias ? fixed_half : 0;
    // The mask rounds down, even below zero: a plain line takes 3.75 to 3, while a thin
    // antialiased beam adds a half first and gets 4.
    return {(at.x + rounding) & -fixed_one, (at.y + rounding) & -fixed_one};
}

void Beam::draw_plain(const Stroke& stroke) {
    const i64 length = std::abs(stroke.to.x - stroke.from.x) >> fixed_shift;
    const i64 rise = std::abs(stroke.to.y - stroke.from.y) >> fixed_shift;
    const int step = stroke.from.x <= stroke.to.x ? 1 : -1;
    const int side_step = stroke.from.y <= stroke.to.y ? 1 : -1;

    i64 along = stroke.from.x >> fixed_shift;
    i64 across = stroke.from.y >> fixed_shift;
    // Carries the fraction of a side step. A length of 4 and a rise of 2 give sideways positions
    // 0, 0, 1, 1, 2; a length of 0 still plots one pixel.
    i64 error = length / 2;
    for (i64 i = 0; i <= length; ++i, along += step) {
        plot(stroke, along, across, stroke.colour);
        error -= rise;
        if (error < 0) {
            across += side_step;
            error += length;
        }
    }
}

// Each step cuts across the beam: a partly covered pixel, the fully covered ones, and another partly covered.
void Beam::draw_antialiased(const Stroke& stroke) {
    const i64 sixteenths = std::abs(stroke.to.x - stroke.from.x) / (fixed_one / 16);
    // 8 pixels along and 4 across give 128 sixteenths and a slope of one half. The truncated
    // length can push the quotient past 1, hence the clamp.
    const i64 slope = sixteenths == 0 ? fixed_one
                                      : std::clamp<i64>((stroke.to.y - stroke.from.y) * 16 / sixteenths,
                                                        -fixed_one, fixed_one);
    // A cut along one axis through a sloping beam is longer than the beam is wide: 1.41 times at
    // 45 degrees.
    const i64 thickness = settings.width * step_length(slope) >> fine_shift;
    const int step = stroke.from.x <= stroke.to.x ? 1 : -1;
    const auto partly = [&](u32 coverage) { return dimmed(stroke.colour, settings.gamma_table[coverage]); };

    i64 edge = stroke.from.y - (settings.width == fixed_one ? 0 : thickness / 2);
    const i64 last = stroke.to.x >> fixed_shift;
    for (i64 along = stroke.from.x >> fixed_shift; along != last + step; along += step, edge += slope) {
        const i64 far_edge = edge + thickness;
        i64 across = edge >> fixed_shift;
        // Coverage is the top eight fraction bits. With an edge at 9.25 and a thickness of 2,
        // pixel 9 gets 191, pixel 10 the full colour and pixel 11 gets 64.
        plot(stroke, along, across, partly(255 - bits(static_cast<u32>(edge), 8, 8)));
        while (++across < far_edge >> fixed_shift) plot(stroke, along, across, stroke.colour);
        plot(stroke, along, across, partly(bits(static_cast<u32>(far_edge), 8, 8)));
    }
}

void Beam::plot(const Stroke& stroke, i64 along, i64 across, u32 colour) {
    const int x = static_cast<int>(stroke.steep ? across : along);
    const int y = static_cast<int>(stroke.steep ? along : across);
    if (!clip_.contains(x, y)) return;

    if (bitmap_->depth == 32) {
        u32& pixel = bitmap_->line<u32>(y)[x];
        pixel = add_light<8>(pixel, colour);
    } else {
        u16& pixel = bitmap_->line<u16>(y)[x];
        pixel = static_cast<u16>(add_light<5>(pixel, to_rgb555(unpack_components<8>(colour))));
    }
    if (pixel_log_.size() < max_logged_pixels) {
        pixel_log_.push_back({static_cast<u16>(x), static_cast<u16>(y)});
    }
    if (stroke.dirty) mark_cell(x, y);
}

}  // namespace qova
