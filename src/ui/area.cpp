/*
 * Converts the visible part of the screen bitmap into the user interface's own coordinates and
 * keeps it in Machine, where ui_metrics and the drawing code read it. It also swaps Machine's
 * orientation for the interface's while something is drawn, counting nested requests so that only
 * the outermost pair changes and restores it.
 */
#include "ui/area.h"

#include "machine/machine.h"
#include "video/pixels.h"

namespace qova {
namespace {

struct OrientationSwitch {
    int depth = 0;
    int saved_orientation = 0;
} orientation_switch;

// The size of a raster screen's bitmap.
std::pair<int, int> turned_screen_size() {
    const MachineRecord& board = *Machine->machine_record;
    if (Machine->orientation & ORIENT_SWAP_XY) return {board.screen_height, board.screen_width};
    return {board.screen_width, board.screen_height};
}

}  // namespace

void ui_set_visible_area(int min_x, int min_y, int max_x, int max_y) {
    // Undo what drawing in the UI orientation will do: first the flips, then the exchange of the axes.
    ClipRect area = {min_x, max_x, min_y, max_y};
    if (!(Machine->machine_record->video_attributes & VIDEO_VECTOR_SCREEN)) {
        const auto [width, height] = turned_screen_size();
        // The flips need the size of the bitmap before the axes are exchanged, so the exchange is
        // masked out here and done below.
        area = oriented(area, Machine->ui_orientation & ~ORIENT_SWAP_XY, width, height);
    }
    if (Machine->ui_orientation & ORIENT_SWAP_XY) area = {area.min_y, area.max_y, area.min_x, area.max_x};

    Machine->ui_x = area.min_x;
    Machine->ui_y = area.min_y;
    Machine->ui_width = area.width();
    Machine->ui_height = area.height();
}

void ui_orientation_enter() {
    if (orientation_switch.depth++ > 0) return;
    orientation_switch.saved_orientation = Machine->orientation;
    Machine->orientation = Machine->ui_orientation;
    // The pixel functions depend on the orientation, so they are selected again after each change
    // of it.
    select_pixel_functions();
}

void ui_orientation_leave() {
    if (--orientation_switch.depth > 0) return;
    Machine->orientation = orientation_switch.saved_orientation;
    select_pixel_functions();
}

UiMetrics ui_metrics() {
    return {Machine->ui_width, Machine->ui_height, Machine->ui_font_width, Machine->ui_font_height};
}

}  // namespace qova
