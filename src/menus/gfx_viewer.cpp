/*
 * Lets the player page through the machine's pens, its colour table and its graphics sets. The
 * whole position is one View, owned by show_gfx_viewer. On each frame follow_keys passes it to the
 * step functions, and draw_view paints it again when it differs from the view last drawn. Negative
 * banks are drawn as swatches by draw_colors, the others as tiles by draw_elements. The step
 * functions keep the page and the first element within the current bank, and the drawing code
 * relies on that when it indexes.
 */
#include "menus/gfx_viewer.h"

#include <algorithm>

#include "base/text.h"
#include "input/code_table.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "ui/area.h"
#include "ui/draw.h"
#include "ui/navigation.h"
#include "video/drawgfx.h"
#include "video/screen.h"

namespace qova {
namespace {

// Banks from 0 up are the machine's graphics sets.
constexpr int palette_bank = -2;
// Lies between the palette and set 0, so that stepping the bank by one walks through all three
// kinds in order.
constexpr int colortable_bank = -1;

constexpr int colors_per_row = 16;
constexpr int colors_per_page = 256;
constexpr int page_repeat_speed = 4;
constexpr int color_repeat_speed = 6;

// The defaulted comparison decides whether the screen is drawn again, so a field added here takes
// part without further work.
struct View {
    int bank = palette_bank;
    int color_page = 0;
    int first_element = 0;
    int color = 0;

    bool operator==(const View&) const = default;
};

// Takes the negative banks; the result is empty when the board has no such colours.
std::span<const u32> pens_of(int bank) {
    const MachineRecord& board = *Machine->machine_record;
    if (bank == palette_bank) return Machine->pens.first(board.color_count);
    return Machine->remapped_colortable.first(board.color_table_len);
}

// How a set's elements tile the screen below the title.
struct Grid {
    // Both counts are at least 1, even for an element larger than the screen, because
    // draw_elements divides by per_row. One text row is set aside for the title: on a 320x240 area
    // with 8-pixel text, 16x16 elements give 20 per row and 232 / 16 = 14 rows, so 280 per page.
    explicit Grid(const GraphicsElement& gfx)
        : width(gfx.width), height(gfx.height), total(gfx.total_elements) {
        if (Machine->ui_orientation & ORIENT_SWAP_XY) std::swap(width, height);
        const UiMetrics ui = ui_metrics();
        per_row = std::max(ui.width / width, 1);
        per_page = per_row * std::max((ui.height - ui.cell_height) / height, 1);
    }

    int width;
    int height;
    int total;
    int per_row;
    int per_page;
};

void draw_colors(PixelBitmap& bitmap, const View& view) {
    const UiMetrics ui = ui_metrics();
    const int left = 3 * ui.cell_width;
    const int top = 3 * ui.cell_height;
    const int swatch_width = 4 * ui.cell_width / 3;
    const std::span<const u32> pens = pens_of(view.bank);

    ui_draw_text_at(bitmap, view.bank == palette_bank ? "PALETTE" : "CLUT", 0, 0);
    if (pens.empty()) {
        ui_draw_text_at(bitmap, "N/A", left, top - ui.cell_height);
        return;
    }
    for (int column = 0; column < colors_per_row; ++column) {
        ui_draw_text_at(bitmap, string_printf("%X", column), left + column * swatch_width,
                        top - ui.cell_height);
    }
    const int first = view.color_page * colors_per_page;
    // The last page may be short: with 300 pens, page 1 starts at 256 and shows 44.
    const int count = std::min<int>(std::ssize(pens) - first, colors_per_page);
    for (int i = 0; i < count; ++i) {
        const int column = i % colors_per_row;
        const int y = top + i / colors_per_row * ui.cell_height;
        // The row label is the pen number without its last hex digit, which the column heading
        // supplies: pen 12A is in row 12, column A.
        if (column == 0) ui_draw_text_at(bitmap, string_printf("%3X", (first + i) / colors_per_row), 0, y);
        ui_fill_rect(bitmap, {left + column * swatch_width, y, swatch_width, ui.cell_height},
                     pens[first + i]);
    }
}

void draw_elements(PixelBitmap& bitmap, const View& view, int game_orientation) {
    const GraphicsElement& gfx = *Machine->gfx[view.bank];
    const Grid grid(gfx);

    // The elements were decoded for the game's orientation, and are drawn in that of the user interface.
    const int difference = Machine->ui_orientation ^ game_orientation;
    bool flip_x = difference & ORIENT_FLIP_X;
    bool flip_y = difference & ORIENT_FLIP_Y;
    if (Machine->ui_orientation & ORIENT_SWAP_XY) std::swap(flip_x, flip_y);

    const PenMode mode = gfx.colortable.empty() ? PEN_MODE_OPAQUE_RAW : PEN_MODE_OPAQUE;
    // The last page stops at the end of the set, however much room is left.
    const int count = std::min(grid.total - view.first_element, grid.per_page);
    for (int i = 0; i < count; ++i) {
        const int x = Machine->ui_x + i % grid.per_row * grid.width;
        const int y = Machine->ui_y + i / grid.per_row * grid.height + Machine->ui_font_height;
        drawgfx(bitmap, &gfx, view.first_element + i, view.color, flip_x, flip_y, x, y, nullptr, mode, 0);
    }
    const std::string title = string_printf("GFXSET %d COLOR %2X CODE %X-%X", view.bank, view.color,
                                            view.first_element, view.first_element + count - 1);
    ui_draw_text_at(bitmap, title, 0, 0);
}

void draw_view(PixelBitmap& bitmap, const View& view) {
    // Read before the scope below is entered, because draw_elements compares it with the
    // orientation in force inside that scope.
    const int game_orientation = Machine->orientation;
    ui_clear_screen(bitmap);
    const UiOrientationScope upright;
    if (view.bank < 0) {
        draw_colors(bitmap, view);
    } else {
        draw_elements(bitmap, view, game_orientation);
    }
}

void step_bank(View& view, int step) {
    int bank = view.bank + step;
    // An empty colour table is stepped over in either direction: from -2 to 0, or from 0 to -2.
    if (bank == colortable_bank && pens_of(bank).empty()) bank += step;
    // Past either end, or at an empty slot, the view stays as it was. The bounds are tested before
    // the slot is read.
    if (bank < palette_bank || bank >= max_gfx_elements || (bank >= 0 && !Machine->gfx[bank])) return;
    view.bank = bank;

    // The place in the last bank may lie beyond the end of this one.
    if (bank < 0) {
        const int last_page = (std::ssize(pens_of(bank)) - 1) / colors_per_page;
        view.color_page = std::min(view.color_page, last_page);
    } else if (const Grid grid(*Machine->gfx[bank]); view.first_element >= grid.total) {
        // Falls back to the last full page: 100 elements at 40 per page start at 60.
        view.first_element = std::max(grid.total - grid.per_page, 0);
    }
}

void step_page(View& view, int step) {
    if (view.bank < 0) {
        const int page = std::max(view.color_page + step, 0);
        // A page beyond the last colour is refused, so a short last page remains reachable but
        // nothing after it.
        if (page * colors_per_page < std::ssize(pens_of(view.bank))) view.color_page = page;
        return;
    }
    const Grid grid(*Machine->gfx[view.bank]);
    int distance = grid.per_page;
    if (control_held()) distance = grid.per_row;
    // Tested last, so Shift wins when both keys are held.
    if (shift_held()) distance = 1;
    const int first = std::max(view.first_element + step * distance, 0);
    if (first < grid.total) view.first_element = first;
}

void step_color(View& view, int step) {
    if (view.bank < 0) return;
    const int color_count = Machine->gfx[view.bank]->total_colors;
    // Relies on a step of +1 or -1, as just the next colour is checked.
    if (step > 0 ? view.color + 1 < color_count : view.color > 0) view.color += step;
}

void follow_keys(View& view) {
    if (const int step = read_step()) step_bank(view, step);
    if (input_code_pressed_repeat(KEY_PAGE_DOWN, page_repeat_speed)) step_page(view, 1);
    if (input_code_pressed_repeat(KEY_PAGE_UP, page_repeat_speed)) step_page(view, -1);
    if (ui_key_pressed_repeat(IPT_UI_UP, color_repeat_speed)) step_color(view, 1);
    if (ui_key_pressed_repeat(IPT_UI_DOWN, color_repeat_speed)) step_color(view, -1);
}

}  // namespace

void show_gfx_viewer(PixelBitmap& bitmap) {
    View view;
    // Without a value it is unequal to any view, which makes the first pass draw.
    std::optional<View> drawn;
    do {
        if (drawn != view) draw_view(bitmap, view);
        drawn = view;
        present_frame();
        follow_keys(view);
        // The next view is not painted until the loop starts over, so the snapshot shows what was
        // just presented even if a key has moved on.
        if (ui_key_pressed_once(IPT_UI_SNAPSHOT)) osd_display_save_snapshot(bitmap);
    } while (!quit_requested && !ui_key_pressed_once(IPT_UI_SHOW_GFX) && !ui_key_pressed_once(IPT_UI_CANCEL));
    request_full_refresh();
}

}  // namespace qova
