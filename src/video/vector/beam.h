// The beam of a vector monitor: turns the game's coordinates into the bitmap's, draws lines of light, and
// remembers every pixel it lit so that just those can be erased.
#pragma once

#include <array>
#include <vector>

#include "base/types.h"
#include "machine/bitmap.h"
#include "video/fixed_point.h"

namespace qova {

struct BeamSettings {
    i32 width = fixed_one;  // in pixels, 16.16
    bool antialias = false;
    int shift = fixed_shift;  // fraction bits of the game's coordinates
    int flip = 0;             // the game's own ORIENT_ bits
    std::array<u8, 256> gamma_table{};
};

class Beam {
public:
    BeamSettings settings;

    // Erases the last frame and lifts the clip.
    void begin_frame(PixelBitmap& bitmap);

    void set_clip(i32 x1, i32 y1, i32 x2, i32 y2);

    // With `dirty`, the display is told to show the line's cells again.
    void draw_to(i32 x, i32 y, u32 colour, int intensity, bool dirty);

    // The log of this frame's pixels: its length, and marking the display cells of a part of it.
    size_t pixel_count() const { return pixel_log_.size(); }
    void mark_cells(size_t first, size_t end) const;

    void forget_pixels();

private:
    // In the bitmap, 16.16.
    struct Position {
        i64 x;
        i64 y;
    };

    struct LitPixel {
        u16 x;
        u16 y;
    };

    // A line, along the axis on which it is longer and across it.
    struct Stroke {
        Position from;
        Position to;
        bool steep;  // the two positions have x and y exchanged
        u32 colour;
        bool dirty;
    };

    bool axes_exchanged() const;
    Position in_bitmap(i32 x, i32 y) const;
    Position snapped(Position at) const;
    void draw_plain(const Stroke& stroke);
    void draw_antialiased(const Stroke& stroke);
    void plot(const Stroke& stroke, i64 along, i64 across, u32 colour);

    PixelBitmap* bitmap_ = nullptr;
    Position scale_{};
    ClipRect clip_;
    Position position_{};
    std::vector<LitPixel> pixel_log_;
};

}  // namespace qova
