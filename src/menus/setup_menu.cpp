/*
 * Runs the setup menu one frame at a time. setup_menu_build has to come first: it filters the
 * fixed table into the list that the cursor's row indexes. After that the cursor decides where
 * each frame goes, either to the page that is open or to the main list, which can open one.
 */
#include "menus/setup_menu.h"

#include <vector>

#include "cheat/menus.h"
#include "drivers/neogeo/neogeo.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "menus/setup_pages.h"
#include "options/run_options.h"
#include "osd/input.h"
#include "ui/menu.h"
#include "ui/text.h"

namespace qova {
namespace {

struct SetupItem {
    UiText label;
    MenuPage page = nullptr;  // null for a row that acts at once
    bool (*is_offered)() = [] { return true; };
};

// The order here is the order on the screen. The conditions are evaluated when the menu is built,
// not on each frame.
const SetupItem all_items[] = {
    {UiText::input_general, menu_input_general},
    {UiText::input_game, menu_input_game},
    {UiText::dip_switches, menu_dip_switches},
    {UiText::analog_controls, menu_analog_controls, game_has_analog_controls},
    {UiText::calibrate, menu_calibration, osd_input_joy_needs_calibration},
    {UiText::bookkeeping, menu_bookkeeping},
    {UiText::game_information, show_game_info},
    {UiText::game_history, menu_game_history},
    {UiText::cheat, cheat_main_menu, [] { return run_options.cheat; }},
    {UiText::memory_card, menu_memory_card, [] { return is_neogeo_game(*Machine->game_record); }},
    {UiText::reset_game},
    {UiText::return_to_game},
};

// The row counts the offered items, so it must not be used to index the full table.
struct SetupMenu {
    std::vector<SetupItem> items;
    MenuCursor cursor;
} setup;

bool run_open_page(PixelBitmap& bitmap) {
    // Copied first, since running the page can change the cursor.
    const MenuCursor before = setup.cursor;
    if (setup.cursor.run_page(setup.items[before.row].page, bitmap) == MenuResult::stay) return true;

    // The menu will open on this page again.
    setup.cursor = before;
    return false;
}

bool run_main_menu(PixelBitmap& bitmap) {
    MenuCursor& cursor = setup.cursor;
    std::vector<MenuRow> rows;
    for (const SetupItem& item : setup.items) rows.push_back({ui_get_string(item.label)});
    ui_display_menu(bitmap, rows, cursor.row);

    cursor.move(std::ssize(rows));
    if (ui_key_pressed_once(IPT_UI_SELECT)) {
        // Looked up after the move, so Select acts on the row the cursor has just reached.
        const SetupItem& item = setup.items[cursor.row];
        if (item.page) cursor.open_page();
        if (item.label == UiText::reset_game) request_machine_reset();
        if (item.label == UiText::return_to_game) {
            // Returning through this row sends the cursor back to the top, while the exit keys
            // leave it on its row.
            cursor = {};
            return false;
        }
    }
    return read_exit_keys() == MenuResult::stay;
}

}  // namespace

void setup_menu_build() {
    // Also forgets the row and any open page, which may not exist in the new list.
    setup = {};
    for (const SetupItem& item : all_items) {
        if (item.is_offered()) setup.items.push_back(item);
    }
}

bool setup_menu_run(PixelBitmap& bitmap) {
    return setup.cursor.page_is_open() ? run_open_page(bitmap) : run_main_menu(bitmap);
}

}  // namespace qova
