/*
 * Draws a menu as a framed box in the middle of the UI area, with the selected row marked by
 * arrows. A Layout is worked out first from the rows and the selection, and the later steps take
 * their positions from it. When there are more rows than fit, a window of them is shown around the
 * selection. A value too wide for the menu appears as dots in its row and in full in a popup.
 */
#include "ui/menu.h"

#include <algorithm>
#include <vector>

#include "ui/area.h"
#include "ui/draw.h"
#include "ui/text.h"

namespace qova {
namespace {

// The columns that a row needs beside its texts: the selection arrows, and the gap before a value.
constexpr int label_margin = 3;
constexpr int value_margin = 2;

// A label of 8 characters with a value of 4 needs 8 + 3 + 4 + 2 = 17 columns.
int columns_needed(const MenuRow& row) {
    return std::ssize(row.label) + label_margin + (row.value ? std::ssize(*row.value) + value_margin : 0);
}

// Row numbers passed in are indexes into the whole menu, not into the visible part. Columns count
// from half a cell inside the box, which is why the last one is columns - 2.
struct Layout {
    UiMetrics ui = ui_metrics();
    int columns = 0;
    int first_row = 0;
    int visible_rows = 0;
    UiRect box{};

    int y_of(int row) const { return box.y + ui.row_y(row - first_row); }
    int x_of(int column) const { return box.x + ui.cell_width / 2 + column * ui.cell_width; }
    int last_column() const { return columns - 2; }
    bool value_is_cut(const MenuRow& row) const { return row.value && columns_needed(row) > columns; }
    // The row must have a value; value_column relies on that as well.
    std::string shown_value(const MenuRow& row) const { return value_is_cut(row) ? "..." : *row.value; }
    // The value ends just before the last column, which stays free for an arrow. In 17 columns, a
    // value of 4 characters occupies columns 11 to 14.
    int value_column(const MenuRow& row) const { return last_column() - std::ssize(shown_value(row)); }
};

Layout lay_out(std::span<const MenuRow> rows, int selected) {
    Layout layout;
    const UiMetrics& ui = layout.ui;
    for (const MenuRow& row : rows) {
        const int needed = columns_needed(row);
        // A row too wide for the area has no say in the width, so it can't push the box off the
        // screen; its value is cut instead.
        if (needed <= ui.columns()) layout.columns = std::max(layout.columns, needed);
    }
    const int row_count = std::ssize(rows);
    layout.visible_rows = std::clamp(ui.height / ui.row_height() - 1, 0, row_count);
    // Centres the selection, then keeps the window within the menu. With 20 rows and 9 visible,
    // selecting row 10 starts at 6, while row 19 would start at 15 and is held at 11.
    layout.first_row = std::clamp(selected - layout.visible_rows / 2, 0, row_count - layout.visible_rows);

    const int height = ui.box_height(layout.visible_rows);
    layout.box = {ui.centered_x(layout.columns), (ui.height - height) / 2, layout.columns * ui.cell_width,
                  height};
    return layout;
}

std::vector<UiTextItem> row_items(const Layout& layout, std::span<const MenuRow> rows) {
    std::vector<UiTextItem> items;
    const auto add_centered = [&](const std::string& text, int y) {
        const int length = std::ssize(text);
        // A centred text wider than the area is left out altogether.
        if (length <= layout.ui.columns()) items.push_back({text, layout.ui.centered_x(length), y});
    };
    const int last_row = layout.first_row + layout.visible_rows - 1;
    for (int index = layout.first_row; index <= last_row; ++index) {
        const MenuRow& row = rows[index];
        const int y = layout.y_of(index);
        // An arrow takes the place of the first or last visible row when more rows lie beyond it.
        // With three or more rows visible, the centring in lay_out keeps the selection off those
        // places.
        if (index == layout.first_row && index > 0) {
            add_centered(ui_get_string(UiText::up_arrow), y);
        } else if (index == last_row && index < std::ssize(rows) - 1) {
            add_centered(ui_get_string(UiText::down_arrow), y);
        } else if (row.value) {
            items.push_back({row.label, layout.x_of(1), y});
            items.push_back({layout.shown_value(row), layout.x_of(layout.value_column(row)), y,
                             row.highlighted ? TextColor::inverse : TextColor::normal});
        } else {
            add_centered(row.label, y);
        }
    }
    return items;
}

std::vector<UiTextItem> selection_signs(const Layout& layout, const MenuRow& row, int y, ValueArrows arrows) {
    std::vector<UiTextItem> signs;
    const auto add = [&](UiText sign, int x) { signs.push_back({ui_get_string(sign), x, y}); };
    const int right_edge = layout.x_of(layout.last_column());
    // Triangles beside the value show which ways it can change. A row without them gets an arrow
    // at its right edge, to match the one at the left.
    if (row.value && (arrows.left || arrows.right)) {
        if (arrows.left) add(UiText::left_triangle, layout.x_of(layout.value_column(row) - 1) - 1);
        if (arrows.right) add(UiText::right_triangle, right_edge);
    } else {
        add(UiText::left_arrow, right_edge);
    }
    add(UiText::right_arrow, layout.x_of(0));
    return signs;
}

// Shows a cut value whole: below its row if there is room, else above it.
void draw_value_popup(PixelBitmap& bitmap, const Layout& layout, std::string_view value, int selected) {
    const UiMetrics& ui = layout.ui;
    // A box is one cell wider than its longest line, so two columns fewer keep the popup within
    // the area.
    const int columns = ui.columns() - 2;
    const auto [width, height] = ui_measure_wrapped_text(value, columns);
    const int row_top = layout.box.y + (selected - layout.first_row) * ui.row_height();
    const int below = row_top + ui.row_height();
    const UiRect box = {ui.width - width, below + height > ui.height ? row_top - height : below, width,
                        height};
    ui_draw_box(bitmap, box);
    ui_draw_wrapped_text(bitmap, value, columns, box.x + ui.cell_width / 2, box.y + ui.cell_height / 2);
}

}  // namespace

// The menu must have rows, and `selected` must be the index of one. The order of drawing matters:
// the box would cover the texts, and the popup has to cover neighbouring rows.
void ui_display_menu(PixelBitmap& bitmap, std::span<const MenuRow> rows, int selected, ValueArrows arrows) {
    const UiOrientationScope upright;
    const Layout layout = lay_out(rows, selected);
    const MenuRow& row = rows[selected];
    ui_draw_box(bitmap, layout.box);
    ui_draw_text_list(bitmap, row_items(layout, rows));
    ui_draw_text_list(bitmap, selection_signs(layout, row, layout.y_of(selected), arrows));
    if (layout.value_is_cut(row)) draw_value_popup(bitmap, layout, *row.value, selected);
}

}  // namespace qova
