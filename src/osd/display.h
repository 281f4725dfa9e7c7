// What the emulator asks of a display.
#pragma once

#include <array>
#include <span>

#include "base/types.h"

namespace qova {

struct PixelBitmap;

struct DisplayParams {
    int width;  // of the visible area as the player sees it, after rotation
    int height;
    int depth;  // 15, 16 or 32
    int fps;
    u32 video_attributes;
    int orientation;
};

struct Rgb {
    u8 r = 0;
    u8 g = 0;
    u8 b = 0;

    bool operator==(const Rgb&) const = default;
};

[[nodiscard]] bool osd_display_open(const DisplayParams& params);
void osd_display_close();

// An inclusive rectangle of the screen bitmap. Mind the order: both x, then both y.
void osd_display_set_visible_area(int min_x, int max_x, int min_y, int max_y);

// On an indexed screen pen i becomes colors[i], and two more pens follow for the user interface: black,
// then white. On a direct-colour screen `values` receives each colour's pixel value instead. Either way
// the user interface font gets its colours. The debugger's spans may be empty. False when the display
// cannot take them.
[[nodiscard]] bool osd_display_alloc_colors(std::span<const Rgb> colors, std::span<u32> values,
                                            std::span<const Rgb> debug_palette, std::span<u32> debug_pens);
void osd_modify_pen(int pen, u8 r, u8 g, u8 b);

// One byte for each 16 x 16 cell of the display; a cell that is not zero is drawn again.
constexpr int dirty_cell_size = 16;
constexpr int dirty_grid_rows = 75;
constexpr int dirty_grid_columns = 256;
inline std::array<std::array<u8, dirty_grid_columns>, dirty_grid_rows> dirty_grid{};

// Marks the cells under an inclusive rectangle of the screen bitmap, given by two corners.
void osd_display_mark_dirty(int x1, int y1, int x2, int y2);

// Counts the vector lists built; the speed display shows and clears it.
inline int vector_updates = 0;

// Whether the frame now being emulated will not be shown.
bool osd_display_is_frame_skipped();

// Ends a frame: waits for its time, shows it unless it is skipped, and polls the input devices.
void osd_display_update(PixelBitmap& bitmap, PixelBitmap* debug_bitmap, u32 leds);

void osd_display_pause(bool paused);
void osd_display_save_snapshot(PixelBitmap& bitmap);

void osd_display_set_gamma(float gamma);
float osd_display_get_gamma();
void osd_display_set_brightness(int percent);
int osd_display_get_brightness();

}  // namespace qova
