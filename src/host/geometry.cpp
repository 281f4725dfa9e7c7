// Aspect ratios, scales and layouts.
#include "host/geometry.h"

#include <algorithm>

#include "base/bits.h"
#include "host/blitter.h"
#include "machine/machine_record.h"

namespace qova {
namespace {

// A video attribute: the cabinet has two monitors, one above the other.
constexpr u32 stacked_monitors = 0x80;

// No mode wider than this is meant for a 4:3 tube.
constexpr double widest_tube_mode = 1.4;

Size with_width(int width, double aspect) {
    return {width, static_cast<int>(width / aspect)};
}

Size with_height(int height, double aspect) {
    return {static_cast<int>(height * aspect), height};
}

i64 area_of(Size size) {
    return i64{size.width} * size.height;
}

// The part of `rect` within `bounds`; one that is wholly outside is brought in instead.
Rect clipped(const Rect& rect, const Rect& bounds) {
    const int x = std::max(rect.x, bounds.x);
    const int y = std::max(rect.y, bounds.y);
    const Rect part = {x, y, std::min(rect.right(), bounds.right()) - x,
                       std::min(rect.bottom(), bounds.bottom()) - y};
    return part.width > 0 && part.height > 0 ? part : narrowed(bounds, rect.size());
}

// Gives a rectangle a new size by moving `edge`, while the opposite side or corner stays.
Rect resized(const Rect& rect, Size size, Edge edge) {
    const bool from_top_left = edge == Edge::left || edge == Edge::top || edge == Edge::top_left;
    const bool keeps_right = from_top_left || edge == Edge::bottom_left;
    const bool keeps_bottom = from_top_left || edge == Edge::top_right;
    return {keeps_right ? rect.right() - size.width : rect.x,
            keeps_bottom ? rect.bottom() - size.height : rect.y, size.width, size.height};
}

}  // namespace

Edge dragged_edge(const Rect& before, const Rect& after) {
    const bool left = after.x != before.x && after.right() == before.right();
    const bool top = after.y != before.y && after.bottom() == before.bottom();
    if (after.height == before.height) return left ? Edge::left : Edge::right;
    if (after.width == before.width) return top ? Edge::top : Edge::bottom;
    if (top) return left ? Edge::top_left : Edge::top_right;
    return left ? Edge::bottom_left : Edge::bottom_right;
}

Rect narrowed(const Rect& area, Size limit) {
    const auto limited = [](int length, int most) { return most > 0 ? std::min(length, most) : length; };
    return centered({limited(area.width, limit.width), limited(area.height, limit.height)}, area);
}

// The shape of the cabinet's monitor. A board may give it in the upper half of its attributes.
double WindowGeometry::monitor_aspect() const {
    const u32 attributes = screen_.video_attributes;
    double across = bits(attributes, 24, 8);
    double down = bits(attributes, 16, 8);
    if (across == 0 || down == 0) {
        across = attributes & stacked_monitors ? 2 : 4;
        down = 3;
    }
    return screen_.rotated ? down / across : across / down;
}

// Makes up for a mode whose pixels are not square. A wide mode is a flat panel's, and those are square,
// unless the player has described the monitor.
double WindowGeometry::mode_correction() const {
    const double mode_aspect = static_cast<double>(display_.width) / display_.height;
    const bool is_standard = settings_.screen_aspect == standard_screen_aspect;
    if (is_standard && mode_aspect > widest_tube_mode) return 1;

    // In the option's own precision, so that a mode of the monitor's shape gives exactly 1.
    return static_cast<float>(mode_aspect) / settings_.screen_aspect;
}

double WindowGeometry::aspect() const {
    if (settings_.stretched()) return monitor_aspect() * mode_correction();

    const double square = static_cast<double>(screen_.visible.width) / screen_.visible.height;
    if (screen_.video_attributes & VIDEO_WIDE_PIXELS) return square * 2;
    if (screen_.video_attributes & VIDEO_TALL_PIXELS) return square / 2;
    return square;
}

Scale WindowGeometry::window_compute_scale(Size client) const {
    const Scale most = settings_.effect->max_scale;
    int x = std::min({client.width / screen_.visible.width, max_x_scale, most.x});
    int y = std::min({client.height / screen_.visible.height, max_y_scale, most.y});
    if (screen_.video_attributes & VIDEO_TALL_PIXELS) y &= ~1;
    if (screen_.video_attributes & VIDEO_WIDE_PIXELS) x &= ~1;
    return {std::max(x, 1), std::max(y, 1)};
}

Size WindowGeometry::minimum_size() const {
    const Size least = with_border(screen_.visible);
    const Size by_width = with_width(least.width, aspect());
    const Size by_height = with_height(least.height, aspect());
    return by_height.width > by_width.width || by_height.height > by_width.height ? by_height : by_width;
}

Size WindowGeometry::scaled(Scale scale) const {
    return {screen_.visible.width * scale.x, screen_.visible.height * scale.y};
}

Rect WindowGeometry::window_constrain_rect(Rect rect, Edge edge, const Rect& bounds) const {
    const Size least = minimum_size();
    rect.width = std::max(rect.width, least.width);
    rect.height = std::max(rect.height, least.height);
    rect = clipped(rect, bounds);
    if (!settings_.keepaspect) return rect;

    const double shape = aspect();
    Size from_height = with_height(rect.height, shape);
    if (from_height.width < least.width) from_height = with_width(least.width, shape);
    if (from_height.width > bounds.width) from_height = with_width(bounds.width, shape);

    Size from_width = with_width(rect.width, shape);
    if (from_width.height < least.height) from_width = with_height(least.height, shape);
    if (from_width.height > bounds.height) from_width = with_height(bounds.height, shape);

    if (edge == Edge::left || edge == Edge::right) return resized(rect, from_width, edge);
    if (edge == Edge::top || edge == Edge::bottom) return resized(rect, from_height, edge);
    return resized(rect, area_of(from_width) > area_of(from_height) ? from_width : from_height, edge);
}

Rect WindowGeometry::maximized(const Rect& bounds) const {
    Size size = window_constrain_rect(bounds, Edge::bottom_right, bounds).size();
    if (!settings_.stretched()) {
        const Size inside = {size.width - 2 * picture_border, size.height - 2 * picture_border};
        size = with_border(scaled(window_compute_scale(inside)));
    }
    return centered(size, bounds);
}

PictureLayout WindowGeometry::layout(Size client, bool keep_shape) const {
    const Rect whole = at_origin(client);
    const Size area = keep_shape ? window_constrain_rect(whole, Edge::bottom_right, whole).size() : client;

    if (settings_.stretched()) {
        const Scale scale = settings_.effect->min_scale;
        return {scale, false, picture_border, with_border(scaled(scale)), centered(area, whole)};
    }

    Scale scale = window_compute_scale(area);
    const Size picture = scaled(scale);
    const bool scanline_row = settings_.scanlines && scale.y > 1;
    if (scanline_row) --scale.y;
    return {scale, scanline_row, 0, picture, centered(picture, whole)};
}

}  // namespace qova
