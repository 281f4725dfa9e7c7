// Where the user interface draws: the part of the screen bitmap that the player sees, turned so that text
// follows the monitor and not the game.
#pragma once

namespace qova {

// The display tells the inclusive rectangle of the screen bitmap that it shows.
void ui_set_visible_area(int min_x, int min_y, int max_x, int max_y);

// Between these two, drawing is in the user interface's orientation. Pairs may nest.
void ui_orientation_enter();
void ui_orientation_leave();

class UiOrientationScope {
public:
    UiOrientationScope() { ui_orientation_enter(); }
    ~UiOrientationScope() { ui_orientation_leave(); }
    UiOrientationScope(const UiOrientationScope&) = delete;
    UiOrientationScope& operator=(const UiOrientationScope&) = delete;
};

// The sizes that every layout is worked out from, in pixels.
struct UiMetrics {
    int width;  // of the area
    int height;
    int cell_width;  // of the font
    int cell_height;

    int columns() const { return width / cell_width; }
    int centered_x(int characters) const { return (width - characters * cell_width) / 2; }

    // Boxes space their rows by a cell and a half, and keep half a cell free above and below.
    int row_height() const { return 3 * cell_height / 2; }
    int row_y(int row) const { return row * row_height() + cell_height / 2; }
    int box_height(int rows) const { return row_y(rows); }
    int max_box_rows() const { return (height - cell_height / 2) / row_height(); }
};

UiMetrics ui_metrics();

}  // namespace qova
