#include "menus/setup_menu.h"

#include <vector>

#include "drivers/neogeo/neogeo.h"
#include "machine/machine.h"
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

const SetupItem all_items[] = {
    {UiText::input_general, menu_input_general},
    {UiText::input_game, menu_input_game},
    {UiText::dip_switches, menu_dip_switches},
    {UiText::analog_controls, menu_analog_controls, game_has_analog_controls},
    {UiText::calibrate, menu_calibration, osd_input_joy_needs_calibration},
    {UiText::bookkeeping, menu_bookkeeping},
    {UiText::game_information, show_game_info},
    {UiText::memory_card, menu_memory_card, [] { return is_neogeo_game(*Machine->game_record); }},
    {UiText::reset_game},
    {UiText::return_to_game},
};

struct Position {
    MenuCursor cursor;
    SubMenu page;
};

struct {
    std::vector<SetupItem> items;
    Position now;
    Position last;  // where the menu opens
} setup;

bool run_open_page(PixelBitmap& bitmap) {
    const Position before = setup.now;
    if (setup.now.page.run(setup.items[before.cursor.row].page, bitmap) == MenuResult::stay) return true;
    setup.last = before;
    return false;
}

bool run_main_menu(PixelBitmap& bitmap) {
    MenuCursor& cursor = setup.now.cursor;
    std::vector<MenuRow> rows;
    for (const SetupItem& item : setup.items) rows.push_back({ui_get_string(item.label)});
    ui_display_menu(bitmap, rows, cursor.row);

    cursor.move(std::ssize(rows));
    if (ui_key_pressed_once(IPT_UI_SELECT)) {
        const SetupItem& item = setup.items[cursor.row];
        if (item.page) setup.now.page.open();
        if (item.label == UiText::reset_game) request_machine_reset();
        if (item.label == UiText::return_to_game) {
            setup.last = {};
            return false;
        }
    }
    if (read_exit_keys() == MenuResult::stay) return true;
    setup.last = setup.now;
    return false;
}

}  // namespace

void setup_menu_build() {
    setup = {};
    for (const SetupItem& item : all_items) {
        if (item.is_offered()) setup.items.push_back(item);
    }
}

void setup_menu_open() {
    setup.now = setup.last;
}

bool setup_menu_run(PixelBitmap& bitmap) {
    return setup.now.page.is_open() ? run_open_page(bitmap) : run_main_menu(bitmap);
}

}  // namespace qova
