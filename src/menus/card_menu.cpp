// The menu that inserts, ejects and creates the Neo-Geo's memory cards.
#include <cstdio>

#include "base/text.h"
#include "drivers/neogeo/memory_card.h"
#include "machine/requests.h"
#include "menus/setup_pages.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace qova {
namespace {

constexpr int card_numbers = 1000;

enum CardRow { load_row, eject_row, create_row, manager_row, return_row, row_count };

struct CardMenu {
    int card = 0;
    std::string status;  // shown in place of the menu until the player has seen it
} memcard_menu;

// Ejecting is what writes a card to its file. When that fails the card stays in, so that its saves survive.
bool eject_card() {
    return neogeo_memcard_eject() != EjectResult::save_failed;
}

UiText load_card(int card) {
    if (!eject_card()) return UiText::card_save_failed;
    if (const CardLoad load = neogeo_memcard_load(card); !load) {
        if (!load.told) {
            std::fprintf(stderr, "error: could not load %s: %s\n", load.path.c_str(), load.trouble.c_str());
        }
        return UiText::card_load_failed;
    }
    neogeo_memcard_inserted = true;
    neogeo_memcard_number = card;
    return UiText::card_loaded;
}

// With no card in, as after a load that failed, "ejected" would not be true.
UiText eject_status() {
    const bool inserted = neogeo_memcard_inserted;
    if (!eject_card()) return UiText::card_save_failed;
    return inserted ? UiText::card_ejected : UiText::card_not_inserted;
}

std::string create_card(int card) {
    if (neogeo_memcard_create(card)) return ui_get_string(UiText::card_created);
    return ui_get_string(UiText::card_create_failed) + "\n" + ui_get_string(UiText::card_exists);
}

void draw_menu(PixelBitmap& bitmap, int selected) {
    const MenuRow rows[row_count] = {
        {ui_get_string(UiText::load_card) + string_printf(" %03d", memcard_menu.card)},
        {ui_get_string(UiText::eject_card)},
        {ui_get_string(UiText::create_card)},
        {ui_get_string(UiText::card_manager)},
        {ui_get_string(UiText::return_to_main)},
    };
    ui_display_menu(bitmap, rows, selected);
}

}  // namespace

MenuResult menu_memory_card(PixelBitmap& bitmap, MenuCursor& cursor) {
    auto& [card, status] = memcard_menu;
    if (!status.empty()) {
        ui_display_message_window(bitmap, "\n" + status + "\n\n");
        if (ui_key_pressed_once(IPT_UI_SELECT)) status.clear();
        return MenuResult::stay;
    }

    draw_menu(bitmap, cursor.row);
    card = wrap_around(card + read_step(), card_numbers);
    cursor.move(row_count);
    if (!ui_key_pressed_once(IPT_UI_SELECT)) return read_exit_keys();

    switch (cursor.row) {
    case load_row: status = ui_get_string(load_card(card)); break;
    case eject_row: status = ui_get_string(eject_status()); break;
    case create_row: status = create_card(card); break;
    case manager_row:
        neogeo_memcard_manager_request = true;
        request_machine_reset();
        return MenuResult::close_all;
    }
    return read_exit_keys(cursor.row == return_row);
}

}  // namespace qova
