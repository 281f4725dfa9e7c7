// The two menus that assign keys to controls, and the joystick calibration.
#include <vector>

#include "input/default_ports.h"
#include "input/ports.h"
#include "input/sequence_recorder.h"
#include "machine/requests.h"
#include "menus/setup_pages.h"
#include "osd/input.h"
#include "ui/menu.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace qova {
namespace {

constexpr size_t max_sequence_name = 95;

// A second recording on the same row adds an alternative instead of replacing the first.
bool input_record_first = true;

// Row n of the menu belongs to sequence n. The pointers lead into the live port tables, so a
// recording takes effect there directly, and the lists are built anew on each frame.
struct Assignments {
    std::vector<MenuRow> rows;
    std::vector<InputSequence*> sequences;  // what a recording on each row changes
    InputCode unassigned;                   // what a cancelled one leaves there
};

// Runs once per frame while a row is being edited. Until the recorder reports an end, editing
// stays set and the next frame comes back here.
void record(InputSequence& sequence, InputCode unassigned, MenuCursor& cursor) {
    const RecordResult result = input_seq_record(sequence, input_record_first);
    if (result == RecordResult::recording) return;
    // A recording that ends with an empty sequence is treated like a cancelled one: the row gets
    // its unassigned code, and the next recording starts afresh. After a success the flag is
    // cleared, so the next one adds to the sequence.
    const bool failed = result == RecordResult::cancelled || sequence.empty();
    if (failed) input_seq_set_1(sequence, unassigned);
    input_record_first = failed;
    cursor.editing = false;
    request_full_refresh();
}

MenuResult run_assignment_menu(PixelBitmap& bitmap, MenuCursor& cursor, Assignments menu) {
    if (menu.rows.empty() || input_ports.empty()) return MenuResult::back;
    // Taken before the extra row is added, so it is that row's index: 12 assignments occupy rows 0
    // to 11 and the return row is 12. It has no entry in the sequences.
    const int return_row = std::ssize(menu.rows);
    menu.rows.push_back({ui_get_string(UiText::return_to_main)});

    if (cursor.editing) {
        menu.rows[cursor.row].value = "    ";
        ui_display_menu(bitmap, menu.rows, cursor.row, {true, true});
        // The index is valid because editing never begins on the return row.
        record(*menu.sequences[cursor.row], menu.unassigned, cursor);
        return MenuResult::stay;
    }

    ui_display_menu(bitmap, menu.rows, cursor.row);
    // Moving to another row ends the chance to add an alternative, since the flag is shared by all
    // rows and both menus.
    if (cursor.move(std::ssize(menu.rows))) input_record_first = true;
    const bool selected = ui_key_pressed_once(IPT_UI_SELECT);
    if (selected && cursor.row != return_row) {
        input_seq_record_start();
        cursor.editing = true;
        request_full_refresh();
    }
    const MenuResult result = read_exit_keys(selected && cursor.row == return_row);
    // Without this, the first recording of the next visit could add to a sequence instead of
    // replacing it.
    if (result != MenuResult::stay) input_record_first = true;
    return result;
}

// Outlives the frame, as a new prompt is fetched just once for each step and has to be shown until
// the player confirms it.
struct Calibration {
    bool active = false;
    std::string prompt;
} calibration;

}  // namespace

MenuResult menu_input_general(PixelBitmap& bitmap, MenuCursor& cursor) {
    Assignments menu = {{}, {}, CODE_NONE};
    // Taken by reference, because the address of each sequence is kept for the recording.
    for (DefaultPort& port : default_port_table) {
        if (port.name.empty() || port_base_type(port.type) == IPT_UNKNOWN || !port_is_enabled(port.type)) {
            continue;
        }
        menu.rows.push_back({std::string(port.name), input_seq_name(port.seq, max_sequence_name)});
        menu.sequences.push_back(&port.seq);
    }
    return run_assignment_menu(bitmap, cursor, std::move(menu));
}

MenuResult menu_input_game(PixelBitmap& bitmap, MenuCursor& cursor) {
    // A cancelled recording puts the port back on its default keys, whereas the general menu
    // leaves the control without any.
    Assignments menu = {{}, {}, CODE_DEFAULT};
    for (InputPort& port : input_ports) {
        if (input_port_name(port).empty() || port.seq.empty() || port.base_type() == IPT_UNKNOWN) continue;
        const bool has_own_keys = port.seq.first() != CODE_DEFAULT;
        // Shows the keys in effect, which for a port without its own are the defaults, while a
        // recording changes the port's own sequence.
        menu.rows.push_back({std::string(input_port_name(port)),
                             input_seq_name(port_effective_seq(port), max_sequence_name), has_own_keys});
        menu.sequences.push_back(&port.seq);
    }
    return run_assignment_menu(bitmap, cursor, std::move(menu));
}

// The cursor is editing while a prompt waits for the player.
MenuResult menu_calibration(PixelBitmap& bitmap, MenuCursor& cursor) {
    if (!calibration.active) {
        osd_input_joy_calibration_start();
        calibration = {true, ""};
    }
    const bool confirmed = ui_key_pressed_once(IPT_UI_SELECT);
    // Two states alternate: one frame fetches a prompt and sets editing, then later frames wait
    // for Select, which performs the step and clears editing so that the next frame fetches again.
    // A null prompt ends the calibration.
    if (!cursor.editing) {
        const char* prompt = osd_input_joy_calibration_prompt();
        request_full_refresh();
        if (!prompt) {
            calibration.active = false;
            osd_input_joy_calibration_end();
            return MenuResult::back;
        }
        calibration.prompt = prompt;
        cursor.editing = true;
    } else if (confirmed) {
        osd_input_joy_calibration_step();
        cursor.editing = false;
    }
    ui_display_message_window(bitmap, calibration.prompt);

    const MenuResult result = read_exit_keys();
    if (result == MenuResult::back) calibration.active = false;
    return result;
}

}  // namespace qova
