/*
 * Gives the cheat menus their common way of drawing rows, reading keys and taking typed input, for
 * menus that run once a frame. A menu draws its rows first, which also brings the cursor into
 * range, and then moves the cursor and applies steps or typed characters, so a change shows in the
 * next frame. The repeating keys share one record of the key being held, which makes steps come
 * faster the longer it stays down.
 */
#include "cheat/menu_parts.h"

#include <algorithm>

#include "base/text.h"
#include "cheat/database.h"
#include "cheat/watches.h"
#include "cpu/cpuintrf.h"
#include "input/code_table.h"
#include "input/default_ports.h"
#include "machine/machine.h"
#include "osd/input.h"
#include "ui/area.h"
#include "ui/windows.h"

namespace qova {
namespace {

constexpr int repeats_per_speedup = 10;
constexpr size_t max_typed_length = 254;

// Only one key is timed at a time; another key that is found pressed takes the record over and
// starts from its own base speed.
struct HeldKey {
    std::optional<PortType> type;
    int period = menu_repeat_speed;
    int frames_left = 0;  // until the period is halved
} held_key;

// Without a sample rate there is no sound, and a CPU marked as an audio CPU then counts as not
// running.
bool cpu_is_silenced(int cpu) {
    return Machine->sample_rate == 0 && (Machine->machine_record->cpu[cpu].cpu_type & CPUFLAG_AUDIO);
}

}  // namespace

// Must be called in every frame for the timing to hold. A base speed of 5 gives a period of 5 for
// 50 frames, then 2 for another 50, as the wait is set from the old period before halving, and
// then 1, where it stays.
bool menu_key_repeat(PortType type, int base_speed) {
    if (!input_seq_is_pressed(port_type_default_seq(type))) {
        // Menus ask for several keys in a frame, so a key that is up may clear the record only if
        // it is its own.
        if (held_key.type == type) held_key.type.reset();
    } else if (held_key.type != type) {
        held_key = {type, base_speed, repeats_per_speedup * base_speed};
    } else if (--held_key.frames_left <= 0) {
        held_key.frames_left = repeats_per_speedup * held_key.period;
        held_key.period = std::max(held_key.period / 2, 1);
    }
    return ui_key_pressed_repeat(type, held_key.period);
}

int read_value_step() {
    return read_step(value_repeat_speed, menu_key_repeat);
}

int draw_cheat_menu(PixelBitmap& bitmap, std::vector<MenuRow> rows, MenuCursor& cursor) {
    const int return_row = std::ssize(rows);
    rows.push_back({ui_get_string(UiText::return_to_prior)});
    // Has to come before the next line, which uses the row as an index. The return row is always
    // there, so even an empty list has a valid row 0.
    cursor.row = std::min(cursor.row, return_row);
    rows[cursor.row].highlighted = cursor.editing;
    ui_display_menu(bitmap, rows, cursor.row);
    return return_row;
}

int read_page_distance() {
    const UiMetrics ui = ui_metrics();
    const bool up = menu_key_repeat(IPT_UI_PAN_UP, menu_repeat_speed);
    const bool down = menu_key_repeat(IPT_UI_PAN_DOWN, menu_repeat_speed);
    // Pressing both keys cancels out. A height of 200 with rows of 10 moves by 19, one row less
    // than fits.
    return (down - up) * (ui.height / ui.row_height() - 1);
}

void move_in_long_list(MenuCursor& cursor, int return_row) {
    cursor.move(return_row + 1, menu_key_repeat);
    // Paging stops at the ends of the list: 19 rows up from row 5 gives row 0.
    cursor.row = std::clamp(cursor.row + read_page_distance(), 0, return_row);
}

MenuResult run_text_window(PixelBitmap& bitmap, const std::string& text) {
    ui_display_message_window(bitmap, text + "\n\n" + ui_button_line(UiText::return_to_prior));
    return read_window_keys();
}

void follow_cheat_keys(const CheatEntry& cheat) {
    if (ui_key_pressed_once(IPT_UI_SAVE_CHEAT)) cheat_append_to_file(cheat);
    if (ui_key_pressed_once(IPT_UI_WATCH_VALUE)) cheat_watch_subcheats(cheat);
}

// Starting from CPU 0 of three with CPU 1 silenced, a step of +1 passes over 1 and gives 2. The
// count of tries ends the loop when all are silenced.
int step_cpu(int cpu, int step) {
    int next = wrap_around(cpu, cpu_count);
    for (int tries = 0; tries < cpu_count; ++tries) {
        next = wrap_around(next + step, cpu_count);
        if (!cpu_is_silenced(next)) break;
    }
    return next;
}

void toggle_editing(MenuCursor& cursor) {
    // Neither the key that selected the row nor anything typed before it is part of the text.
    input_code_consume_all();
    osd_input_read_char(true);
    cursor.editing = !cursor.editing;
}

void type_into(u8& byte) {
    // The conversion back to eight bits drops the oldest digit: 12 followed by 3 becomes 23.
    if (const std::optional<int> digit = input_code_read_hex()) byte = byte << 4 | *digit;
}

void type_into(CpuAddress& place) {
    if (const std::optional<int> digit = input_code_read_hex()) {
        // The mask drops digits that no longer fit: in a 16-bit address space, 1234 followed by 5
        // becomes 2345.
        place = masked_address(place.cpu, place.address << 4 | *digit);
    }
}

void type_into(std::string& text) {
    const int character = osd_input_read_char(false);
    if (character == '\b' && !text.empty()) text.pop_back();

    // A colon would end the field in a cheat file.
    const bool printable = character >= ' ' && character <= '~' && character != ':';
    if (printable && text.size() < max_typed_length) text += static_cast<char>(character);
}

std::string hex_and_decimal(int value) {
    return string_printf("%.2X (%d)", value, value);
}

std::string text_or_none(const std::string& text) {
    return text.empty() ? ui_get_string(UiText::none) : text;
}

}  // namespace qova
