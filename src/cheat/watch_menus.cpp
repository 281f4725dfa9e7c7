// The list of the watches, and the editor of one.
#include "base/text.h"
#include "cheat/menu_parts.h"
#include "cheat/menus.h"
#include "cheat/watches.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "ui/text.h"

namespace qova {
namespace {

// The order must be that of editor_rows, since the cursor's row is compared with these. The return
// row follows as 8.
enum EditorRow { cpu_row, address_row, count_row, format_row, label_type_row, label_row, x_row, y_row };

// Both tables are indexed by the value of the watch's enum and must keep its order.
constexpr UiText format_names[] = {UiText::hex, UiText::decimal, UiText::binary};
constexpr UiText label_type_names[] = {UiText::none, UiText::address, UiText::text};

std::vector<MenuRow> editor_rows(const CheatWatch& watch) {
    return {
        {ui_get_string(UiText::cpu), std::to_string(watch.place.cpu)},
        {ui_get_string(UiText::address), address_text(watch.place)},
        {ui_get_string(UiText::byte_count), std::to_string(watch.byte_count)},
        {ui_get_string(UiText::display_type), ui_get_string(format_names[static_cast<int>(watch.format)])},
        {ui_get_string(UiText::label_type),
         ui_get_string(label_type_names[static_cast<int>(watch.label_type)])},
        {ui_get_string(UiText::label), text_or_none(watch.label)},
        {ui_get_string(UiText::x_position), std::to_string(watch.x)},
        {ui_get_string(UiText::y_position), std::to_string(watch.y)},
    };
}

void step_field(CheatWatch& watch, int row, int step) {
    CpuAddress& place = watch.place;
    switch (row) {
    // The address is masked again because the new CPU may have a smaller address space.
    case cpu_row: place = masked_address(step_cpu(place.cpu, step), place.address); break;
    case address_row: place = masked_address(place.cpu, place.address + step); break;
    // Goes from 0 to max_watch_bytes inclusive, hence the + 1. At 0 the watch is disabled.
    case count_row: watch.byte_count = wrap_around(watch.byte_count + step, max_watch_bytes + 1); break;
    case format_row: step_choice(watch.format, step, std::size(format_names)); break;
    case label_type_row: step_choice(watch.label_type, step, std::size(label_type_names)); break;
    case x_row: watch.x = wrap_around(watch.x + step, Machine->ui_width); break;
    case y_row: watch.y = wrap_around(watch.y + step, Machine->ui_height); break;
    }
}

void follow_watch_keys(const CheatWatch& watch) {
    if (ui_key_pressed_once(IPT_UI_ADD_CHEAT)) watch_add_as_cheat(watch);
    if (ui_key_pressed_once(IPT_UI_SAVE_CHEAT)) watch_save_to_file(watch);
}

// Edits the watch in place, so every change takes effect at once and there is nothing to confirm
// or cancel.
MenuResult watch_edit_menu(PixelBitmap& bitmap, MenuCursor& cursor, CheatWatch& watch) {
    const int return_row = draw_cheat_menu(bitmap, editor_rows(watch), cursor);
    // Kept to find out at the end whether anything was changed, by whichever key.
    const CheatWatch before = watch;

    cursor.move(return_row + 1, menu_key_repeat);
    if (const int step = read_value_step()) {
        step_field(watch, cursor.row, step);
        // A step ends the typing, so a character read in this frame doesn't go into the field as
        // well.
        cursor.editing = false;
    }
    const bool selected = ui_key_pressed_once(IPT_UI_SELECT);
    if (selected && (cursor.row == address_row || cursor.row == label_row)) toggle_editing(cursor);

    // While text is typed, the keys for adding, saving and deleting are not looked at, as they may
    // be characters of the text.
    if (!cursor.editing) {
        follow_watch_keys(watch);
        // Deleting only disables the watch. Its slot and its other fields stay, and a new byte
        // count brings it back.
        if (ui_key_pressed_once(IPT_UI_DELETE_CHEAT)) watch.byte_count = 0;
    } else if (cursor.row == address_row) {
        type_into(watch.place);
    } else {
        type_into(watch.label);
    }
    // Needed only after a change, since a watch that has moved or shrunk would leave its old text
    // on the screen.
    if (watch != before) request_full_refresh();
    return read_exit_keys(selected && cursor.row == return_row);
}

// Disables the selected watch, or all of them with Shift. The return row lies past the table and
// matches none, so there the key does nothing without Shift.
void delete_watches(int selected_row) {
    for (int row = 0; row < std::ssize(watch_table); ++row) {
        if (row == selected_row || shift_held()) watch_table[row].byte_count = 0;
    }
    request_full_refresh();
}

}  // namespace

MenuResult watch_list_menu(PixelBitmap& bitmap, MenuCursor& cursor) {
    // The cursor's row is still that of the opened watch, so it picks the one to edit. Slots are
    // never removed here, which keeps that index valid.
    if (cursor.page_is_open()) return cursor.run_page(watch_edit_menu, bitmap, watch_table[cursor.row]);

    std::vector<MenuRow> rows;
    for (const CheatWatch& watch : watch_table) {
        rows.push_back(
            {ui_get_string(UiText::watchpoint) + string_printf(" %zu: ", rows.size()) +
             (watch.byte_count > 0 ? address_text(watch.place) : ui_get_string(UiText::disabled))});
    }
    const int return_row = draw_cheat_menu(bitmap, std::move(rows), cursor);

    // Comes before the cursor is moved, so it applies to the row that was just drawn as selected.
    if (ui_key_pressed_once(IPT_UI_DELETE_CHEAT)) delete_watches(cursor.row);
    move_in_long_list(cursor, return_row);
    const bool selected = ui_key_pressed_once(IPT_UI_SELECT);
    // Must return before the lines below, because this row is one past the last watch and can't be
    // used as an index.
    if (cursor.row == return_row) return read_exit_keys(selected);
    follow_watch_keys(watch_table[cursor.row]);
    if (selected) cursor.open_page();
    return read_exit_keys();
}

}  // namespace qova
