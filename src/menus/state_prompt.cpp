/*
 * Polls the keyboard once a frame until a key names a position or the player backs out, then
 * reports the choice and hands it to the scheduler.
 */
#include "menus/state_prompt.h"

#include <optional>

#include "base/message.h"
#include "input/code_table.h"
#include "input/ui_keys.h"
#include "machine/requests.h"
#include "ui/windows.h"
#include "video/screen.h"

namespace qova {
namespace {

// The tests depend on the codes rising from letters to digits to keypad digits, each run unbroken.
// KEY_3 and KEY_PAD_3 both give '3'; a code above these runs gives nothing.
std::optional<char> position_of(InputCode code) {
    if (code <= KEY_Z) return 'a' + (code - KEY_A);
    if (code <= KEY_9) return '0' + (code - KEY_0);
    if (code <= KEY_PAD_9) return '0' + (code - KEY_PAD_0);
    return std::nullopt;
}

std::optional<char> wait_for_position(PixelBitmap& bitmap, std::string_view prompt) {
    for (;;) {
        ui_draw_message_bar(bitmap, prompt);
        present_frame();
        // Tested before the key is read, so a cancel is not taken for a position.
        if (quit_requested || ui_key_pressed_once(IPT_UI_CANCEL)) return std::nullopt;
        if (const std::optional<char> position = position_of(input_code_read_async())) return position;
    }
}

}  // namespace

void prompt_for_state_position(PixelBitmap& bitmap, StateAction action) {
    const bool saving = action == StateAction::save;
    const std::optional<char> position =
        wait_for_position(bitmap, saving ? "Select position to save to" : "Select position to load from");
    if (!position) {
        ui_show_message(saving ? "Save cancelled" : "Load cancelled");
        return;
    }
    ui_show_message(saving ? "Save to position %c" : "Load from position %c", *position);
    schedule_state_save_load(action, *position);
}

}  // namespace qova
