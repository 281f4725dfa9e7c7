/*
 * Turns key tests into cursor moves, value steps and the result with which a page ends its frame.
 * Each open page keeps its cursor in its parent's, so pages form a chain that run_page cuts when
 * one leaves.
 */
#include "ui/navigation.h"

#include "input/code_table.h"
#include "machine/requests.h"

namespace qova {

bool MenuCursor::move(int row_count, RepeatTest pressed) {
    const bool down = pressed(IPT_UI_DOWN, menu_repeat_speed);
    const bool up = pressed(IPT_UI_UP, menu_repeat_speed);
    if (!down && !up) return false;
    // From row 0 of 5, UI Up gives -1, which wraps to 4. row_count is a divisor, so it must not be
    // 0.
    row = wrap_around(row + down - up, row_count);
    editing = false;
    return true;
}

void MenuCursor::open_page() {
    below_.assign(1, {});
    request_full_refresh();
}

MenuResult read_exit_keys(bool return_chosen) {
    MenuResult result = MenuResult::stay;
    if (ui_key_pressed_once(IPT_UI_CANCEL) || return_chosen) result = MenuResult::back;
    // Tested last, so it wins over UI Cancel in the same frame.
    if (ui_key_pressed_once(IPT_UI_CONFIG_MENU)) result = MenuResult::close_all;
    if (result != MenuResult::stay) request_full_refresh();
    return result;
}

MenuResult read_window_keys() {
    return read_exit_keys(ui_key_pressed_once(IPT_UI_SELECT));
}

int read_step(int speed, RepeatTest pressed) {
    int step = 0;
    if (pressed(IPT_UI_LEFT, speed)) step = -1;
    if (pressed(IPT_UI_RIGHT, speed)) step = 1;
    return step;
}

bool shift_held() {
    return input_code_pressed(KEY_LEFT_SHIFT) || input_code_pressed(KEY_RIGHT_SHIFT);
}

bool control_held() {
    return input_code_pressed(KEY_LEFT_CONTROL) || input_code_pressed(KEY_RIGHT_CONTROL);
}

bool alt_held() {
    return input_code_pressed(KEY_LEFT_ALT) || input_code_pressed(KEY_RIGHT_ALT);
}

}  // namespace qova
