// The list in which cheats are added and removed, and the editor of one cheat.
#include <algorithm>

#include "cheat/menu_parts.h"
#include "cheat/menus.h"
#include "input/code_table.h"
#include "ui/text.h"

namespace qova {
namespace {

// Cuts only the text that is shown, not the stored name or description.
constexpr size_t max_value_length = 29;
constexpr int list_delete_speed = 4;

// Names that can be had without a keyboard.
// clang-format off
constexpr std::string_view canned_cheat_names[] = {
    "Infinite Lives", "Infinite Lives PL1", "Infinite Lives PL2",
    "Infinite Time", "Infinite Time PL1", "Infinite Time PL2",
    "Invincibility", "Invincibility PL1", "Invincibility PL2",
    "Infinite Energy", "Infinite Energy PL1", "Infinite Energy PL2",
    "Select next level", "Select current level",
    "Infinite Ammo", "Infinite Ammo PL1", "Infinite Ammo PL2",
    "Infinite Bombs", "Infinite Bombs PL1", "Infinite Bombs PL2",
    "Infinite Smart Bombs", "Infinite Smart Bombs PL1", "Infinite Smart Bombs PL2",
    "Select Score PL1", "Select Score PL2",
    "Drain all Energy Now! PL1", "Drain all Energy Now! PL2",
    "Watch me for good answer", "Infinite", "Always have", "Get", "Lose", "Finish this",
    "---> <ENTER> To Edit <---",
};

// By input code.
constexpr std::string_view key_name_table[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "ESC", "~", "-", "=", "BACKSPACE", "TAB", "[", "]", "ENTER", ":", "'", "\\", "\\", ",", ".", "/", "SPACE",
    "INS", "DEL", "HOME", "END", "PGUP", "PGDN", "LEFT", "RIGHT", "UP", "DOWN",
    "[/]", "[*]", "[-]", "[+]", "[DEL]", "[ENT]", "PTSCR", "PAUSE",
    "LSHIFT", "RSHIFT", "LCONTROL", "RCONTROL", "LALT", "RALT",
    "SCRLLK", "NUMLK", "CAPSLK", "LWIN", "RWIN", "MENU",
};
// clang-format on
static_assert(std::size(key_name_table) == KEY_MENU + 1);

// Shared by all cheats and kept when the editor closes. Stepping goes on from the last canned
// name, whatever the cheat is called now, so the very first step forward gives "Infinite Lives
// PL1".
int canned_name_index = 0;

// The editor has the first three rows once, and the next four for each subcheat.
enum class Field { name, description, key, cpu, address, value, code, return_row };
// `locate` makes fields out of row numbers by a cast, so both counts must agree with the order of
// the enumerators: name, description and key first, then cpu, address, value and code.
constexpr int cheat_rows = 3;
constexpr int subcheat_rows = 4;

struct EditorRow {
    Field field;
    size_t subcheat;  // the last one, for the rows that belong to none
};

// Needs a cheat with at least one subcheat, as `last` is an unsigned size less one. With two
// subcheats, row 9 gives (9 - 3) / 4 = 1 and 3 + (9 - 3) % 4 = 5, the value of the second one. Row
// 11 gives subcheat 2, which is past the last, and so is the return row.
EditorRow locate(const CheatEntry& cheat, int row) {
    const size_t last = cheat.subcheats.size() - 1;
    if (row < cheat_rows) return {static_cast<Field>(row), last};
    const size_t subcheat = (row - cheat_rows) / subcheat_rows;
    if (subcheat > last) return {Field::return_row, last};
    return {static_cast<Field>(cheat_rows + (row - cheat_rows) % subcheat_rows), subcheat};
}

// The rows must come in the order that `locate` assumes, or keys would act on another field than
// the one shown. The return row is not among them.
std::vector<MenuRow> editor_rows(const CheatEntry& cheat) {
    std::vector<MenuRow> rows;
    const auto add = [&rows](UiText label, const std::string& value) {
        rows.push_back({ui_get_string(label), text_or_none(value).substr(0, max_value_length)});
    };
    add(UiText::name, cheat.name);
    add(UiText::description, cheat.description);
    // A code past the end of the name table must not index it. It becomes an empty text, which
    // `text_or_none` then handles.
    add(UiText::activation_key,
        cheat.activation_key <= KEY_MENU ? std::string(key_name_table[cheat.activation_key]) : "");
    for (const SubcheatEntry& subcheat : cheat.subcheats) {
        add(UiText::cpu, std::to_string(subcheat.place.cpu));
        add(UiText::address, address_text(subcheat.place));
        // Where the player chooses the value, this byte is the limit of that choice, so the label
        // says so.
        add(subcheat.code.has(CheatCode::user_value) ? UiText::max : UiText::value,
            hex_and_decimal(subcheat.stated_byte()));
        add(UiText::code, std::to_string(subcheat.code.number));
    }
    return rows;
}

// Changes the field under the cursor by one step. A canned name leaves the editing state alone, so
// it can be typed over further, while the four fields of a subcheat end it. The other rows ignore
// the step.
void step_field(CheatEntry& cheat, MenuCursor& cursor, int step) {
    const auto [field, index] = locate(cheat, cursor.row);
    SubcheatEntry& subcheat = cheat.subcheats[index];
    CpuAddress& place = subcheat.place;
    switch (field) {
    case Field::name:
        canned_name_index = wrap_around(canned_name_index + step, std::size(canned_cheat_names));
        cheat.name = canned_cheat_names[canned_name_index];
        return;
    // The new CPU may have a narrower address bus, so the old address is masked again for it.
    case Field::cpu: place = masked_address(step_cpu(place.cpu, step), place.address); break;
    case Field::address:
        // The sum is unsigned and wraps before it is masked: one step down from address 0 gives
        // the highest address of the bus, such as FFFF with 16 bits.
        place = masked_address(place.cpu, place.address + step * (alt_held() ? 0x100 : 1));
        break;
    // With Alt the step is 0x10, which leaves the low hexadecimal digit as it is.
    case Field::value: subcheat.stated_byte() += step * (alt_held() ? 0x10 : 1); break;
    case Field::code:
        // Only the sign of the step matters here, and numbers without a meaning are skipped.
        cheat_apply_code_flags(cheat, subcheat, next_cheat_code(subcheat.code.number, step), false);
        break;
    default: return;
    }
    cursor.editing = false;
}

// Each key read replaces the one before and recording goes on, so the last one counts. Cancel is
// tested first, or its own key could be recorded instead of clearing the entry. Enter is never
// taken as an activation key.
void record_activation_key(CheatEntry& cheat, MenuCursor& cursor) {
    if (ui_key_pressed_once(IPT_UI_CANCEL)) {
        cheat.activation_key = CODE_NONE;
        cursor.editing = false;
    } else if (const InputCode code = input_code_read_async(); code != CODE_NONE && code != KEY_ENTER) {
        cheat.activation_key = code;
    }
}

// Runs in each frame of editing. CPU and code are missing because they are changed by steps alone.
void type_into_field(CheatEntry& cheat, MenuCursor& cursor) {
    const auto [field, index] = locate(cheat, cursor.row);
    switch (field) {
    case Field::name: type_into(cheat.name); break;
    case Field::description: type_into(cheat.description); break;
    case Field::key: record_activation_key(cheat, cursor); break;
    case Field::address: type_into(cheat.subcheats[index].place); break;
    case Field::value: type_into(cheat.subcheats[index].stated_byte()); break;
    default: break;
    }
}

// Runs one frame of the editor. Adding and removing come before the rows are built, so that the
// rows drawn and the return row match the subcheats as they now are. These keys rest during
// editing, when the same keys may be meant as text.
MenuResult cheat_edit_menu(PixelBitmap& bitmap, MenuCursor& cursor, CheatEntry& cheat) {
    if (!cursor.editing) {
        // On the name, description, key and return rows this is the last subcheat, so adding and
        // removing work there too.
        const size_t position = locate(cheat, cursor.row).subcheat;
        if (menu_key_repeat(IPT_UI_ADD_CHEAT, menu_repeat_speed)) subcheat_insert_new(cheat, position);
        if (menu_key_repeat(IPT_UI_DELETE_CHEAT, menu_repeat_speed)) subcheat_entry_remove(cheat, position);
        follow_cheat_keys(cheat);
    }
    const int return_row = draw_cheat_menu(bitmap, editor_rows(cheat), cursor);

    // One more than the return row's number, so that the cursor can reach that row.
    cursor.move(return_row + 1, menu_key_repeat);
    if (const int step = read_value_step()) step_field(cheat, cursor, step);
    if (ui_key_pressed_once(IPT_UI_SELECT)) {
        const Field field = locate(cheat, cursor.row).field;
        if (field == Field::return_row) return read_exit_keys(true);
        if (field != Field::cpu && field != Field::code) toggle_editing(cursor);
    }
    // Comes after Select has been handled, so a Select that ends the editing also stops the typing
    // in the same frame.
    if (cursor.editing) type_into_field(cheat, cursor);
    return read_exit_keys();
}

}  // namespace

MenuResult cheat_edit_list_menu(PixelBitmap& bitmap, MenuCursor& cursor) {
    // A page is opened only from a cheat's row, never from the return row, so the index is valid.
    if (cursor.page_is_open()) return cursor.run_page(cheat_edit_menu, bitmap, cheat_table[cursor.row]);

    if (menu_key_repeat(IPT_UI_ADD_CHEAT, menu_repeat_speed)) cheat_entry_insert(cursor.row);
    if (menu_key_repeat(IPT_UI_DELETE_CHEAT, list_delete_speed)) cheat_entry_remove(cursor.row);
    // Built after the keys above, which may have changed the table.
    std::vector<MenuRow> rows;
    for (const CheatEntry& cheat : cheat_table) rows.push_back({text_or_none(cheat.name)});
    const int return_row = draw_cheat_menu(bitmap, std::move(rows), cursor);

    move_in_long_list(cursor, return_row);
    const bool selected = ui_key_pressed_once(IPT_UI_SELECT);
    // The return row has no cheat behind it, so this must come before the table is indexed.
    if (cursor.row == return_row) return read_exit_keys(selected);
    follow_cheat_keys(cheat_table[cursor.row]);
    if (selected) cursor.open_page();
    return read_exit_keys();
}

}  // namespace qova
