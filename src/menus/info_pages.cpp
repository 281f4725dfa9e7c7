// The pages of the setup menu that are only to be read: bookkeeping, game information and history.
#include "base/text.h"
#include "input/coins.h"
#include "machine/machine.h"
#include "menus/game_texts.h"
#include "menus/setup_pages.h"
#include "tools/history.h"
#include "ui/area.h"
#include "ui/windows.h"

namespace qova {
namespace {

constexpr size_t history_size = 8192;
constexpr int history_spare_columns = 3;
constexpr int history_spare_rows = 8;
constexpr int history_scroll_speed = 4;

// Read from the files for each visit; empty when they have nothing on the game.
std::optional<std::string> history_text;

MenuResult run_window(PixelBitmap& bitmap, const std::string& text) {
    ui_display_message_window(bitmap, text + "\n" + ui_button_line(UiText::return_to_main));
    return read_window_keys();
}

std::string coin_line(int slot) {
    std::string line = ui_get_string(UiText::coin) + string_printf(" %c: ", 'A' + slot);
    line += coin_count[slot] == 0 ? ui_get_string(UiText::not_available) : std::to_string(coin_count[slot]);
    if (coin_lockout[slot]) line += " " + ui_get_string(UiText::locked);
    return line + "\n";
}

MenuResult run_history(PixelBitmap& bitmap, int& first_line) {
    const UiMetrics ui = ui_metrics();
    first_line = ui_display_scroll_message(bitmap, first_line, ui.columns() - history_spare_columns,
                                           ui.max_box_rows() - history_spare_rows,
                                           *history_text + "\n" + ui_button_line(UiText::return_to_main));

    // Line 1 is never the first: the up arrow would stand just where line 0 did, and nothing would move.
    if (ui_key_pressed_repeat(IPT_UI_UP, history_scroll_speed)) {
        first_line = first_line <= 2 ? 0 : first_line - 1;
    }
    if (ui_key_pressed_repeat(IPT_UI_DOWN, history_scroll_speed)) first_line = std::max(first_line + 1, 2);
    return read_window_keys();
}

}  // namespace

MenuResult menu_bookkeeping(PixelBitmap& bitmap, MenuCursor&) {
    std::string text;
    if (dispensed_tickets != 0) {
        text = ui_get_string(UiText::tickets) + string_printf(": %u\n\n", dispensed_tickets);
    }
    for (int slot = 0; slot < coin_slots; ++slot) text += coin_line(slot);
    return run_window(bitmap, text);
}

MenuResult show_game_info(PixelBitmap& bitmap, MenuCursor&) {
    return run_window(bitmap, game_info_text());
}

MenuResult menu_game_history(PixelBitmap& bitmap, MenuCursor& cursor) {
    if (!history_text) {
        history_text = load_driver_history(*Machine->game_record, history_size).value_or("");
        cursor.row = 0;
    }
    const MenuResult result = history_text->empty()
                                  ? run_window(bitmap, "\t" + ui_get_string(UiText::no_history) + "\n")
                                  : run_history(bitmap, cursor.row);
    if (result != MenuResult::stay) history_text.reset();
    return result;
}

}  // namespace qova
