#include "menus/startup_pages.h"

#include "base/version.h"
#include "input/code_table.h"
#include "input/ui_keys.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "menus/game_texts.h"
#include "ui/draw.h"
#include "ui/windows.h"
#include "video/screen.h"

namespace qova {
namespace {

// Enough to blacken every buffer that a display flips between.
constexpr int blank_frames = 4;

// Shows a notice until the player types O and K or, at a cabinet, moves the stick left and right.
bool acknowledge(PixelBitmap& bitmap, std::string_view notice) {
    ui_clear_screen(bitmap);
    ui_display_message_window(bitmap, notice);
    bool begun = false;
    for (;;) {
        present_frame();
        if (quit_requested || ui_key_pressed_once(IPT_UI_CANCEL)) return false;
        if (input_code_pressed_once(KEY_O) || ui_key_pressed_once(IPT_UI_LEFT)) begun = true;
        const bool finished = input_code_pressed_once(KEY_K) || ui_key_pressed_once(IPT_UI_RIGHT);
        if (begun && finished) return true;
    }
}

bool show_title_page(PixelBitmap& bitmap) {
    const std::string text = game_info_text() + "\n\t" + ui_get_string(UiText::program_name) + " " +
                             build_version + "\n\t" + ui_get_string(UiText::press_any_key);
    ui_clear_screen(bitmap);
    ui_draw_box(bitmap, {0, 0, Machine->ui_width, Machine->ui_height});
    ui_display_message_window(bitmap, text);

    // A key that is still down from the page before must not pass this one.
    while (input_code_read_async() != CODE_NONE) continue;
    do {
        present_frame();
        if (quit_requested) return false;
    } while (input_code_read_async() == CODE_NONE);
    return true;
}

}  // namespace

bool show_legal_notice(PixelBitmap& bitmap) {
    if (!acknowledge(bitmap, legal_notice_text(*Machine->game_record))) return false;
    ui_clear_screen(bitmap);
    present_frame();
    return true;
}

bool show_game_warnings(PixelBitmap& bitmap) {
    const std::string warnings = game_warnings_text(*Machine->game_record, game_list);
    if (!warnings.empty() && !acknowledge(bitmap, warnings)) return false;
    if (!show_title_page(bitmap)) return false;

    ui_clear_screen(bitmap);
    for (int frame = 0; frame < blank_frames; ++frame) present_frame();
    return true;
}

}  // namespace qova
