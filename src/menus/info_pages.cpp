// The pages of the setup menu that are only to be read: bookkeeping, game information and history.
#include "base/text.h"
#include "input/coins.h"
#include "machine/machine.h"
#include "menus/game_texts.h"
#include "menus/setup_pages.h"
#include "ui/area.h"
#include "ui/windows.h"

namespace qova {
namespace {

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

}  // namespace

MenuResult menu_bookkeeping(PixelBitmap& bitmap, MenuCursor&) {
    std::string text;
    if (dispensed_tickets != 0)
        text = ui_get_string(UiText::tickets) + string_printf(": %u\n\n", dispensed_tickets);
    for (int slot = 0; slot < coin_slots; ++slot) text += coin_line(slot);
    return run_window(bitmap, text);
}

MenuResult show_game_info(PixelBitmap& bitmap, MenuCursor&) {
    return run_window(bitmap, game_info_text());
}

}  // namespace qova
