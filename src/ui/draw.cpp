/*
 * Draws text, boxes and gauges for the user interface into the screen bitmap. Callers give
 * positions relative to the UI area; on_screen or draw_glyph adds the area's corner, and the
 * result is clipped to the area. The drawing functions hold a UiOrientationScope while they put
 * down pixels, and since scopes nest they can call one another freely.
 */
#include "ui/draw.h"

#include <algorithm>

#include "machine/machine.h"
#include "machine/requests.h"
#include "osd/display.h"
#include "ui/area.h"
#include "ui/wrap.h"
#include "video/drawgfx.h"
#include "video/pixels.h"

namespace qova {
namespace {

// ClipRect holds inclusive edges, hence the minus one: with the area's corner at 0, x 5 and width
// 10 cover pixels 5 to 14.
ClipRect on_screen(UiRect rect) {
    const int x = Machine->ui_x + rect.x;
    const int y = Machine->ui_y + rect.y;
    return {x, x + rect.width - 1, y, y + rect.height - 1};
}

ClipRect ui_area() {
    return on_screen({0, 0, Machine->ui_width, Machine->ui_height});
}

// Position and size are limited separately, so a rectangle can still reach past the right or
// bottom edge; ui_fill_rect cuts that part off.
UiRect limited_to_area(UiRect rect) {
    return {std::max(rect.x, 0), std::max(rect.y, 0), std::min(rect.width, Machine->ui_width),
            std::min(rect.height, Machine->ui_height)};
}

void draw_glyph(PixelBitmap& bitmap, char character, int x, int y, TextColor color) {
    const ClipRect area = ui_area();
    drawgfx(bitmap, Machine->ui_font.get(), static_cast<u8>(character), static_cast<u32>(color), false, false,
            area.min_x + x, area.min_y + y, &area, PEN_MODE_OPAQUE, 0);
}

int first_word_length(std::string_view text) {
    return static_cast<int>(std::min(text.find_first_of(" \n"), text.size()));
}

void draw_item(PixelBitmap& bitmap, const UiTextItem& item) {
    const UiMetrics ui = ui_metrics();
    int x = item.x;
    int y = item.y;
    for (std::string_view rest = item.text; !rest.empty();) {
        const char character = rest.front();
        rest.remove_prefix(1);
        // Only a space can wrap, and it is swallowed. With 6-pixel cells, a width of 60 and x at
        // 42, a three-letter word needs 42 + 4 * 6 = 66 and wraps, while a two-letter word ends at
        // 60 and stays. A space at the start of a line never wraps.
        const bool wraps =
            character == ' ' && x != item.x && x + (1 + first_word_length(rest)) * ui.cell_width > ui.width;
        if (wraps || character == '\n') {
            x = item.x;
            y += ui.cell_height + 1;
        } else {
            draw_glyph(bitmap, character, x, y, item.color);
            x += ui.cell_width;
        }
    }
}

}  // namespace

void ui_draw_text_at(PixelBitmap& bitmap, std::string_view text, int x, int y, TextColor color) {
    const UiOrientationScope upright;
    for (const char character : text) {
        draw_glyph(bitmap, character, x, y, color);
        x += Machine->ui_font_width;
    }
}

void ui_draw_text_list(PixelBitmap& bitmap, std::span<const UiTextItem> items) {
    const UiOrientationScope upright;
    // The display wants bitmap coordinates, so the UI area is turned by the same orientation as
    // the drawing.
    const ClipRect dirty = oriented(ui_area(), Machine->ui_orientation, bitmap.width, bitmap.height);
    osd_display_mark_dirty(dirty.min_x, dirty.min_y, dirty.max_x, dirty.max_y);
    for (const UiTextItem& item : items) draw_item(bitmap, item);
}

void ui_clear_screen(PixelBitmap& bitmap) {
    fill_bitmap_rect(bitmap, ui_black_pen(), nullptr);
    // The game's picture has been wiped along with the rest, so all of it has to be drawn again.
    request_full_refresh();
}

void ui_fill_rect(PixelBitmap& bitmap, UiRect rect, u32 pen) {
    const ClipRect visible = intersection(on_screen(rect), ui_area());
    if (visible.empty()) return;
    const UiOrientationScope upright;
    box_fill_fn(bitmap, visible.min_x, visible.min_y, visible.width(), visible.height(), pen);
}

void ui_draw_box(PixelBitmap& bitmap, UiRect rect) {
    const UiOrientationScope upright;
    const auto [x, y, width, height] = limited_to_area(rect);
    ui_fill_rect(bitmap, {x, y, width, height}, ui_white_pen());
    // Black one pixel further in on each side leaves the white fill showing as a frame.
    ui_fill_rect(bitmap, {x + 1, y + 1, width - 2, height - 2}, ui_black_pen());
}

void ui_draw_bar(PixelBitmap& bitmap, UiRect rect, int percent, int default_percent) {
    const UiOrientationScope upright;
    const auto [x, y, width, height] = limited_to_area(rect);
    const int tick_height = height / 8;
    // Multiplying by width - 1 puts 0 percent on the first pixel column and 100 on the last. In a
    // bar 101 pixels wide, 50 percent puts the tick at x + 50, and the filled part below is 51
    // pixels wide.
    const int tick_x = x + default_percent * (width - 1) / 100;
    const int top = y + tick_height;
    const int bottom = y + height - tick_height - 1;
    const UiRect strokes[] = {
        {tick_x, y, 1, tick_height},
        {x, top, width, 1},
        {x, top, percent * (width - 1) / 100 + 1, bottom - top + 1},
        {x, bottom, width, 1},
        {tick_x, bottom + 1, 1, tick_height},
    };
    for (const UiRect& stroke : strokes) ui_fill_rect(bitmap, stroke, ui_white_pen());
}

UiSize ui_measure_wrapped_text(std::string_view text, int columns) {
    const UiMetrics ui = ui_metrics();
    const std::vector<std::string_view> lines = wrap_text(text, columns);
    // The extra cell is the half cell free on the left and right. Drawing must use the same column
    // count, or the lines will break differently and not fit this size.
    return {(longest_line(lines) + 1) * ui.cell_width, ui.box_height(std::ssize(lines))};
}

void ui_draw_wrapped_text(PixelBitmap& bitmap, std::string_view text, int columns, int x, int y,
                          TextColor color) {
    const UiOrientationScope upright;
    for (const std::string_view line : wrap_text(text, columns)) {
        ui_draw_text_at(bitmap, line, x, y, color);
        y += ui_metrics().row_height();
    }
}

}  // namespace qova
