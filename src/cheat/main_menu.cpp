// The cheat menu itself, with its help and its options.
#include "cheat/database.h"
#include "cheat/engine.h"
#include "cheat/menu_parts.h"
#include "cheat/menus.h"
#include "cheat/search.h"
#include "ui/text.h"

namespace qova {
namespace {

// Takes a cursor only so that it has the signature that main_items needs; a text window has no
// rows to move over.
MenuResult cheat_help_menu(PixelBitmap& bitmap, MenuCursor&) {
    return run_text_window(bitmap, ui_get_string(UiText::no_help));
}

// Indexed by the value of a SearchSpeed, so the order must be that of the enum: medium is 1 and
// finds speed_medium. The length also tells step_choice where to go round.
constexpr UiText speed_names[] = {UiText::speed_fast, UiText::speed_medium, UiText::speed_slow,
                                  UiText::speed_very_slow, UiText::all_memory};

MenuResult cheat_options_menu(PixelBitmap& bitmap, MenuCursor& cursor) {
    enum Row { areas_row, speed_row, reload_row };
    // The open areas page takes over the whole frame. Its result is not passed on, so leaving it
    // can't close the options too.
    if (cursor.page_is_open()) {
        cursor.run_page(search_areas_menu, bitmap);
        return MenuResult::stay;
    }
    const std::vector<MenuRow> rows = {
        {ui_get_string(UiText::select_areas)},
        {ui_get_string(UiText::search_speed),
         ui_get_string(speed_names[static_cast<int>(search_settings.speed)])},
        {ui_get_string(UiText::reload_database)},
    };
    const int return_row = draw_cheat_menu(bitmap, rows, cursor);

    cursor.move(return_row + 1, menu_key_repeat);
    const int step = read_step(menu_repeat_speed, menu_key_repeat);
    if (step != 0 && cursor.row == speed_row) {
        step_choice(search_settings.speed, step, std::size(speed_names));
        // The selection is built anew from the new speed, so what was switched by hand on the
        // areas page is lost.
        search_select_areas();
    }
    const bool selected = ui_key_pressed_once(IPT_UI_SELECT);
    if (selected && cursor.row == areas_row) cursor.open_page();
    if (selected && cursor.row == reload_row) cheat_files_load_all();
    return read_exit_keys(selected && cursor.row == return_row);
}

// A null page marks a row that cheat_main_menu handles itself.
struct MainItem {
    UiText label;
    MenuPage page = nullptr;
};

// The row on the screen is the index into this table, so items can be reordered here alone. An
// item without a page needs a check of its label in cheat_main_menu.
constexpr MainItem main_items[] = {
    {UiText::enable_cheat, cheat_list_menu},      {UiText::edit_cheat, cheat_edit_list_menu},
    {UiText::start_search, search_start_menu},    {UiText::continue_search, search_continue_menu},
    {UiText::view_results, search_results_menu},  {UiText::restore_results},
    {UiText::configure_watches, watch_list_menu}, {UiText::general_help, cheat_help_menu},
    {UiText::options, cheat_options_menu},        {UiText::return_to_main},
};

}  // namespace

MenuResult cheat_main_menu(PixelBitmap& bitmap, MenuCursor& cursor) {
    cheat_menu_open = true;
    // The row still names the opened item, because the cursor is moved only while no page is open.
    // Its page can't be null, since open_page is called only for items that have one.
    if (cursor.page_is_open()) {
        // From the pages below, the Config Menu key leads only as far back as here.
        cursor.run_page(main_items[cursor.row].page, bitmap);
        return MenuResult::stay;
    }
    std::vector<MenuRow> rows;
    for (const MainItem& item : main_items) rows.push_back({ui_get_string(item.label)});
    ui_display_menu(bitmap, rows, cursor.row);

    // The return row is already among the items, so unlike in the other menus nothing is added to
    // the count.
    cursor.move(std::ssize(rows), menu_key_repeat);
    if (!ui_key_pressed_once(IPT_UI_SELECT)) return read_exit_keys();
    const MainItem& item = main_items[cursor.row];
    if (item.page) cursor.open_page();
    if (item.label == UiText::restore_results) search_restore_results();
    return read_exit_keys(item.label == UiText::return_to_main);
}

}  // namespace qova
