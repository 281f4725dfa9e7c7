// What the cheat menus have in common: long lists, keys that speed up, and the editing of values.
#pragma once

#include <string>
#include <vector>

#include "cheat/table.h"
#include "ui/menu.h"
#include "ui/navigation.h"

namespace qova {

// Values are stepped faster than rows.
constexpr int value_repeat_speed = 5;

// As ui_key_pressed_repeat, but ever faster while the key stays down.
bool menu_key_repeat(PortType type, int base_speed);
int read_value_step();

// Draws the rows and the return row behind them, and gives the number of that row. First brings the cursor
// back into a list that has shrunk.
int draw_cheat_menu(PixelBitmap& bitmap, std::vector<MenuRow> rows, MenuCursor& cursor);

// -1 or +1 times the rows of a screenful for the Pan keys, else 0.
int read_page_distance();

// Follows Up, Down and the Pan keys.
void move_in_long_list(MenuCursor& cursor, int return_row);

// A message window with the way back as its last line.
MenuResult run_text_window(PixelBitmap& bitmap, const std::string& text);

// Save Cheat and Watch Value.
void follow_cheat_keys(const CheatEntry& cheat);

// The next or previous of `count` enumerators, going round.
template <class Enum>
void step_choice(Enum& choice, int step, int count) {
    choice = static_cast<Enum>(wrap_around(static_cast<int>(choice) + step, count));
}

// The next or previous CPU that is running.
int step_cpu(int cpu, int step);

// Begins or ends typing into the cursor's row.
void toggle_editing(MenuCursor& cursor);

// Each takes this frame's key, if there is one. Digits are shifted in from the right.
void type_into(u8& byte);
void type_into(CpuAddress& place);
void type_into(std::string& text);

// As in "1F (31)".
std::string hex_and_decimal(int value);
std::string text_or_none(const std::string& text);

}  // namespace qova
