// The arithmetic of the window: the shape it keeps, how it grows, and where the picture lies in it.
// Every rectangle is a client area, without the window's frame.
#pragma once

#include "base/types.h"
#include "host/rect.h"
#include "host/settings.h"

namespace qova {

// A window leaves room for one black pixel on every side of the picture. It also keeps a stretching
// filter from smearing the edges.
constexpr int picture_border = 1;

constexpr Size with_border(Size size) {
    return {size.width + 2 * picture_border, size.height + 2 * picture_border};
}

// The screen of the emulated machine.
struct GameScreen {
    Size visible;
    u32 video_attributes = 0;
    bool rotated = false;
};

enum class Edge { left, right, top, top_left, top_right, bottom, bottom_left, bottom_right };

// The edge or corner that the player must have dragged to make one rectangle of the other.
Edge dragged_edge(const Rect& before, const Rect& after);

// The middle of `area`, no larger than `limit` in each direction in which that is not 0.
Rect narrowed(const Rect& area, Size limit);

// How the game's picture is drawn into a client area.
struct PictureLayout {
    Scale scale;  // of the blit, without the scan line row
    bool scanline_row = false;
    int border = 0;
    Size picture;  // what the blit makes, with the border
    Rect target;   // where that is shown
};

class WindowGeometry {
public:
    // `display` is the size of the mode that the monitor is in.
    WindowGeometry(const GameScreen& screen, const VideoSettings& settings, Size display)
        : screen_(screen), settings_(settings), display_(display) {}

    // Width over height, in display pixels.
    double aspect() const;

    // The largest whole scales at which the game fits.
    Scale window_compute_scale(Size client) const;

    // Makes a rectangle large enough for the game, keeps it within `bounds` and, with -keepaspect, gives
    // it the game's shape by moving the dragged edge.
    Rect window_constrain_rect(Rect rect, Edge edge, const Rect& bounds) const;

    // The largest window within `bounds`.
    Rect maximized(const Rect& bounds) const;

    // With `keep_shape` the picture does not fill a client area of another shape.
    PictureLayout layout(Size client, bool keep_shape) const;

private:
    double monitor_aspect() const;
    double mode_correction() const;
    Size minimum_size() const;
    Size scaled(Scale scale) const;

    GameScreen screen_;
    const VideoSettings& settings_;
    Size display_;
};

}  // namespace qova
