/*
 * Brings a frame to the display and keeps the visible area and the cocktail flip in step with it.
 * A change of flip goes through change_flip(), which turns the tile maps and then the visible
 * area. set_visible_rect() keeps that area twice, in game coordinates and in those of the bitmap.
 */
#include "video/screen.h"

#include "video/artwork/artwork.h"
#include "video/placement.h"
#include "video/tilemap/tilemap.h"

namespace qova {
namespace {

void change_flip(bool& flip, bool on) {
    // A repeated write ends here; going on would put the board's own area back over one set since.
    if (flip == on) return;
    // Stored first, because the lines below read both flags.
    set_refresh_attribute(flip, on);
    tilemap_set_flip(all_tilemaps,
                     (flip_screen_x ? TILEMAP_FLIP_X : 0) | (flip_screen_y ? TILEMAP_FLIP_Y : 0));

    // Starts from the board's area, not the current one, so that flips do not add up. Flipped in a
    // screen 256 wide, columns 0 to 239 become 16 to 255.
    const MachineRecord& board = *Machine->machine_record;
    const int flips = (flip_screen_x ? ORIENT_FLIP_X : 0) | (flip_screen_y ? ORIENT_FLIP_Y : 0);
    const ClipRect area = oriented(board.visible_area, flips, board.screen_width, board.screen_height);
    set_visible_rect(area.min_x, area.max_x, area.min_y, area.max_y);
}

}  // namespace

void screen_redraw() {
    if (full_refresh_pending) {
        mark_dirty(rect_at(Machine->ui_x, Machine->ui_y, Machine->ui_width, Machine->ui_height));
    }
    if (const auto update = Machine->machine_record->video_update) {
        update(*Machine->scrbitmap, full_refresh_pending);
    }
    if (artwork_bitmap) artwork_draw(*artwork_bitmap, *Machine->scrbitmap);
    // Cleared last, so that the board's update still sees it.
    full_refresh_pending = false;
}

void present_frame() {
    osd_display_update(*draw_target_bitmap, Machine->debug_bitmap.get(), led_state);
}

void set_visible_rect(int min_x, int max_x, int min_y, int max_y) {
    Machine->visible_area = {min_x, max_x, min_y, max_y};

    // A vector game's coordinates are its own, and are scaled to the whole bitmap.
    const PixelBitmap& screen = *Machine->scrbitmap;
    const ClipRect area =
        Machine->machine_record->video_attributes & VIDEO_VECTOR_SCREEN
            ? screen.bounds()
            : oriented(Machine->visible_area, Machine->orientation, screen.width, screen.height);
    osd_display_set_visible_area(area.min_x, area.max_x, area.min_y, area.max_y);
    Machine->absolute_visible_area = area;
}

void set_flip_screen(bool on) {
    set_flip_screen_x(on);
    set_flip_screen_y(on);
}

void set_flip_screen_x(bool on) {
    change_flip(flip_screen_x, on);
}

void set_flip_screen_y(bool on) {
    change_flip(flip_screen_y, on);
}

}  // namespace qova
