// The list in which cheats are switched on and off, with its windows for a value and for a description.
#include <algorithm>

#include "base/text.h"
#include "cheat/engine.h"
#include "cheat/menu_parts.h"
#include "cheat/menus.h"
#include "ui/windows.h"

namespace qova {
namespace {

constexpr size_t max_row_length = 79;

// Outlasts a value window that is left without confirming it.
std::optional<u8> chosen_value;

// Also ends a general pause of the cheats, or a cheat switched on here would show as On and do
// nothing. Switching one off resumes the others too.
void switch_from_menu(CheatEntry& cheat, bool activate) {
    cheat_switch(cheat, activate);
    cheats_enabled = true;
}

// Tests both digits of a byte: 0x19 passes, 0x1A does not.
constexpr bool is_bcd(int value) {
    return (value & 0x0f) <= 0x09 && (value & 0xf0) <= 0x90;
}

// The added one can leave the decimal digits, so the value moves up to the next valid one: a
// stored 0x09 becomes 0x0A and is shown as 10.
std::string value_text(const CheatEntry& cheat, int value) {
    if (cheat.has(CheatCode::shown_plus_one)) ++value;
    if (!cheat.has(CheatCode::bcd)) return hex_and_decimal(value);
    while (!is_bcd(value)) ++value;
    return string_printf("%.2X", value);
}

// Takes a step round the allowed values. A step of 0 only moves off a value that is not allowed.
u8 step_value(const CheatEntry& cheat, int value, int step) {
    constexpr int byte_values = 256;
    const SubcheatEntry& first = cheat.subcheats.front();
    const int minimum = first.code.has(CheatCode::from_one) ? 1 : 0;
    // Each turn tries one value, and the limit ends the search even if the step never meets an
    // allowed one. In decimal mode, 0x09 with a step of 1 passes over 0x0A to 0x0F and stops at
    // 0x10.
    for (int tries = 0; tries < byte_values; ++tries) {
        value += step;
        // With a minimum of 1 and a maximum of 9, a step down from 1 gives 9 and a step up from 9
        // gives 1.
        if (value < minimum) value = first.maximum;
        if (value > first.maximum) value = minimum;
        if (!cheat.has(CheatCode::bcd) || is_bcd(value)) break;
        // Without this a step of 0 would test the same forbidden value each time.
        if (step == 0) step = 1;
    }
    return value;
}

// Shows the value under choice, or the first subcheat's data if none is pending. Nothing reaches
// the cheat before Select.
MenuResult cheat_value_menu(PixelBitmap& bitmap, MenuCursor&, CheatEntry& cheat) {
    u8 value = chosen_value.value_or(cheat.subcheats.front().data);
    ui_display_message_window(bitmap, "\t" + ui_get_string(UiText::select_value) + "\n\t" +
                                          value_text(cheat, value) + "\n" + ui_button_line(UiText::ok));

    if (ui_key_pressed_once(IPT_UI_SELECT)) {
        cheat.subcheats.front().data = value;
        // If the cheat is already on, this does not restart it, and the new data is used from its
        // next write.
        switch_from_menu(cheat, true);
        chosen_value.reset();
        return read_exit_keys(true);
    }
    type_into(value);
    // Runs without a step too, so that typed values are checked: with a maximum of 9, a typed 0x50
    // becomes the minimum.
    chosen_value = step_value(cheat, value, read_value_step());
    return read_exit_keys();
}

MenuResult cheat_info_menu(PixelBitmap& bitmap, MenuCursor&, CheatEntry& cheat) {
    return run_text_window(bitmap, "\t" + ui_get_string(UiText::more_info_for) + "\n\t" + cheat.name +
                                       "\n\n" + cheat.description);
}

MenuRow row_of(const CheatEntry& cheat) {
    // The "+" tells that there is a description to open, and it counts towards the length limit.
    MenuRow row = {((cheat.description.empty() ? "" : "+") + cheat.name).substr(0, max_row_length)};
    if (!cheat.has(CheatCode::label)) {
        row.value = cheat.has(CheatCode::one_shot) ? ui_get_string(UiText::set) : ui_on_off(cheat.active);
    }
    return row;
}

// The first row from `row` on, in the given direction round the list, that is not a heading.
int skip_labels(int row, int direction) {
    const int return_row = std::ssize(cheat_table);
    for (;; row += direction) {
        // The return row is counted as well, so -1 leads to it from the top. It is never a
        // heading, which ensures that the loop ends even in a table of headings alone.
        row = wrap_around(row, return_row + 1);
        if (row == return_row || !cheat_table[row].has(CheatCode::label)) return row;
    }
}

void move_between_cheats(MenuCursor& cursor, int return_row) {
    if (menu_key_repeat(IPT_UI_DOWN, menu_repeat_speed)) cursor.row = skip_labels(cursor.row + 1, 1);
    if (menu_key_repeat(IPT_UI_UP, menu_repeat_speed)) cursor.row = skip_labels(cursor.row - 1, -1);
    if (const int distance = read_page_distance()) {
        // Page jumps stop at the ends where single steps go round. If all cheats are headings,
        // both limits are the return row, so the range stays valid.
        const int row = std::clamp(cursor.row + distance, skip_labels(0, 1), return_row);
        // A jump that lands on a heading goes on in its own direction. Upwards it cannot run past
        // the top, because the lower limit is not a heading.
        cursor.row = skip_labels(row, distance < 0 ? -1 : 1);
    }
}

// The cursor is editing while the window that is open is the one for a value.
void open_window(MenuCursor& cursor, bool for_value) {
    cursor.editing = for_value;
    cursor.open_page();
}

// A step switches a cheat on or off, but one that needs a value opens its window first when it is
// off.
void step_cheat(CheatEntry& cheat, MenuCursor& cursor) {
    if (cheat.has(CheatCode::one_shot)) return;
    if (cheat.has(CheatCode::user_value) && !cheat.active) {
        open_window(cursor, true);
    } else {
        switch_from_menu(cheat, !cheat.active);
    }
}

// Unlike a step, Select never switches a cheat off. For a cheat with a chosen value it reopens the
// window, so the value can be changed while the cheat is on.
void select_cheat(CheatEntry& cheat, MenuCursor& cursor) {
    if (shift_held()) {
        if (!cheat.description.empty()) open_window(cursor, false);
    } else if (cheat.has(CheatCode::user_value)) {
        open_window(cursor, true);
    } else {
        switch_from_menu(cheat, true);
    }
}

}  // namespace

MenuResult cheat_list_menu(PixelBitmap& bitmap, MenuCursor& cursor) {
    if (cursor.page_is_open()) {
        return cursor.run_page(cursor.editing ? cheat_value_menu : cheat_info_menu, bitmap,
                               cheat_table[cursor.row]);
    }
    // A value window leaves this set when it closes, and the list itself has nothing to edit.
    cursor.editing = false;
    // The cursor may stand on a heading, for instance when the list opens at row 0 and that is
    // one.
    cursor.row = skip_labels(cursor.row, 1);
    std::vector<MenuRow> rows;
    for (const CheatEntry& cheat : cheat_table) rows.push_back(row_of(cheat));
    const int return_row = draw_cheat_menu(bitmap, std::move(rows), cursor);

    move_between_cheats(cursor, return_row);
    const int step = read_step(menu_repeat_speed, menu_key_repeat);
    const bool selected = ui_key_pressed_once(IPT_UI_SELECT);
    // Has to precede the indexing below, as the return row lies one past the last cheat.
    if (cursor.row == return_row) return read_exit_keys(selected);

    CheatEntry& cheat = cheat_table[cursor.row];
    if (step != 0) step_cheat(cheat, cursor);
    if (selected) select_cheat(cheat, cursor);
    follow_cheat_keys(cheat);
    return read_exit_keys();
}

}  // namespace qova
