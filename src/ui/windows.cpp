/*
 * Lays out text in boxes, row by row, and draws them. A message bar that is too long hands its
 * text to the message window, which shares Window with the scrolling box. Both wrap the text
 * first, then add lines from the top down, and draw last. Window does not check the lines against
 * its height, so its users limit their number.
 */
#include "ui/windows.h"

#include <algorithm>
#include <vector>

#include "ui/area.h"
#include "ui/draw.h"
#include "ui/wrap.h"

namespace qova {
namespace {

// A box in the middle of the screen, which is filled row by row.
class Window {
public:
    // The extra column leaves half a cell on either side of the text, and the left edge is never
    // below 0.
    Window(int columns, int rows)
        : box_{std::max(ui_.centered_x(columns + 1), 0), (ui_.height - ui_.box_height(rows)) / 2,
               (columns + 1) * ui_.cell_width, ui_.box_height(rows)} {}

    // The newline that ends a centred line counts as one of its characters.
    void add_line(std::string_view line, bool ends_with_newline) {
        if (line.starts_with('\t')) {
            line.remove_prefix(1);
            add(line, ui_.centered_x(std::ssize(line) + (ends_with_newline ? 1 : 0)));
        } else {
            add(line, box_.x + ui_.cell_width / 2);
        }
    }

    void add_centered(std::string_view line) { add(line, ui_.centered_x(std::ssize(line))); }

    void draw(PixelBitmap& bitmap) const {
        const UiOrientationScope upright;
        ui_draw_box(bitmap, box_);
        ui_draw_text_list(bitmap, items_);
    }

private:
    void add(std::string_view line, int x) {
        // The number of items so far is the row of the new one, so the order of the calls is the
        // order on screen.
        items_.push_back({std::string(line), x, box_.y + ui_.row_y(std::ssize(items_))});
    }

    // Must stay declared before box_, whose initializer uses it.
    UiMetrics ui_ = ui_metrics();
    UiRect box_;
    std::vector<UiTextItem> items_;
};

}  // namespace

void ui_draw_message_bar(PixelBitmap& bitmap, std::string_view text) {
    const UiMetrics ui = ui_metrics();
    const int length = std::ssize(text);
    if (length > ui.columns()) {
        ui_display_message_window(bitmap, text);
        return;
    }
    const UiOrientationScope upright;
    const int top = ui.height - 3 * ui.cell_height;
    ui_draw_box(bitmap, {ui.centered_x(length + 2), top, (length + 2) * ui.cell_width, 2 * ui.cell_height});
    const UiTextItem item = {std::string(text), ui.centered_x(length), top + ui.cell_height / 2};
    ui_draw_text_list(bitmap, {&item, 1});
}

void ui_display_message_window(PixelBitmap& bitmap, std::string_view text) {
    const UiMetrics ui = ui_metrics();
    std::vector<std::string_view> lines = wrap_message(text, ui.columns() - 1);
    lines.resize(std::min<size_t>(lines.size(), ui.max_box_rows()));

    Window window(longest_line(lines), std::ssize(lines));
    // The lines are views into the text, so one that stops short of its end had a newline or blank
    // after it.
    for (const std::string_view line : lines) window.add_line(line, line.end() != text.end());
    window.draw(bitmap);
}

int ui_display_scroll_message(PixelBitmap& bitmap, int first_line, int columns, int rows,
                              std::string_view text) {
    const std::vector<std::string_view> lines = wrap_text(text, columns);
    const int line_count = std::ssize(lines);
    Window window(columns, rows);

    // Each arrow takes the place of a line.
    first_line = line_count <= rows ? 0 : std::min(first_line, line_count - (rows - 1));
    if (first_line > 0) {
        window.add_centered(ui_get_string(UiText::up_arrow));
        --rows;
    }
    const bool more_below = line_count - first_line > rows;
    const int end = more_below ? first_line + rows - 1 : line_count;
    for (int line = first_line; line < end; ++line) window.add_line(lines[line], true);
    if (more_below) window.add_centered(ui_get_string(UiText::down_arrow));

    window.draw(bitmap);
    return first_line;
}

std::string ui_button_line(UiText label) {
    // The tab makes add_line centre it.
    return "\t" + ui_get_string(UiText::right_arrow) + " " + ui_get_string(label) + " " +
           ui_get_string(UiText::left_arrow);
}

}  // namespace qova
