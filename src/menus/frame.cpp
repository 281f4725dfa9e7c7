/*
 * Polls the UI keys once per frame and draws overlays, messages and the profiler over the picture.
 * What has to last from one frame to the next is kept in `ui`, which ui_init resets before the
 * first call. ui_handle_frame goes through its steps in a fixed order, and a pause is a loop
 * inside it that redraws and presents frames by itself. The setup menu and the sliders share one
 * overlay state, so opening one closes the other.
 */
#include "menus/frame.h"

#include <optional>

#include "base/message.h"
#include "cheat/engine.h"
#include "cheat/watches.h"
#include "input/ui_keys.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "menus/gfx_viewer.h"
#include "menus/profiler.h"
#include "menus/setup_menu.h"
#include "menus/sliders.h"
#include "menus/state_prompt.h"
#include "options/run_options.h"
#include "osd/sound.h"
#include "ui/navigation.h"
#include "ui/windows.h"
#include "video/screen.h"
#include "video/snapshot.h"

namespace qova {
namespace {

// At most one of these is open.
enum class Overlay { none, setup_menu, sliders };

struct FrameState {
    Overlay overlay = Overlay::none;
    bool single_step = false;  // one frame is running between two pauses
    bool show_profiler = false;
    std::string message_text;
    int message_frames = 0;
} ui;

// An overlay that was open has left its picture on the screen, hence the refresh. Opening one from
// none leaves nothing to clear away.
void show_overlay(Overlay overlay) {
    if (ui.overlay != Overlay::none) request_full_refresh();
    ui.overlay = overlay;
}

void handle_snapshot_key(PixelBitmap& bitmap) {
    if (ui_key_pressed_once(IPT_UI_SNAPSHOT)) osd_display_save_snapshot(bitmap);
}

// UI Cancel belongs to the setup menu while that is open.
bool wants_to_quit() {
    // The setup test comes first, so the key is not even polled here while the menu is open.
    return quit_requested || (!ui_setup_active() && ui_key_pressed_once(IPT_UI_CANCEL));
}

void run_overlays(PixelBitmap& bitmap) {
    if (!ui_setup_active() && ui_key_pressed_once(IPT_UI_CONFIG_MENU)) show_overlay(Overlay::setup_menu);
    // Runs in the same frame that opened the menu; a false result closes it.
    if (ui_setup_active() && !setup_menu_run(bitmap)) show_overlay(Overlay::none);

    // The debugger has the same key.
    if (!debugger_active && !ui_osd_active() && ui_key_pressed_once(IPT_UI_ON_SCREEN_DISPLAY)) {
        show_overlay(Overlay::sliders);
    }
    if (ui_osd_active() && !osd_sliders_run(bitmap)) show_overlay(Overlay::none);
}

void draw_message(PixelBitmap& bitmap) {
    if (const std::optional<PostedMessage> message = take_posted_message()) {
        ui.message_text = message->text;
        // Seconds become frames: 2 seconds at 60 frames per second are 120. A new message replaces
        // the one on show, along with its remaining time.
        ui.message_frames = static_cast<int>(message->seconds * Machine->machine_record->frames_per_second);
    }
    if (ui.message_frames > 0) ui_draw_message_bar(bitmap, ui.message_text);
}

// The refresh at zero removes the bar. The pause loop does not call this, so a message stays up
// while the game is paused.
void age_message() {
    if (ui.message_frames > 0 && --ui.message_frames == 0) request_full_refresh();
}

void set_paused(bool paused) {
    osd_sound_set_enabled(!paused);
    osd_display_pause(paused);
}

void handle_state_keys(PixelBitmap& bitmap) {
    // Both keys are polled before either is acted on; if both are pressed, loading wins.
    const bool save = ui_key_pressed_once(IPT_UI_SAVE_STATE);
    const bool load = ui_key_pressed_once(IPT_UI_LOAD_STATE);
    if (!save && !load) return;
    set_paused(true);
    prompt_for_state_position(bitmap, load ? StateAction::load : StateAction::save);
    set_paused(false);
}

// Keeps the menus going until the Pause key is pressed again. False when the run is to end instead.
bool run_pause(PixelBitmap& bitmap) {
    // After a single step, sound and display are still paused from the last time round.
    if (!ui.single_step) set_paused(true);
    while (!ui_key_pressed_once(IPT_UI_PAUSE)) {
        // The overlays and messages are drawn onto the picture, so it is drawn afresh beneath
        // them.
        if (!osd_display_is_frame_skipped()) screen_redraw();
        handle_snapshot_key(bitmap);
        if (wants_to_quit()) return false;
        run_overlays(bitmap);
        if (run_options.cheat) watch_display(bitmap);
        draw_message(bitmap);
        present_frame();
    }
    // Shift held on leaving the pause lets one frame run. ui_handle_frame then sees the flag and
    // enters the pause again without a key.
    ui.single_step = shift_held();
    if (!ui.single_step) set_paused(false);
    return true;
}

void run_profiler(PixelBitmap& bitmap) {
    if (ui_key_pressed_once(IPT_UI_SHOW_PROFILER)) {
        ui.show_profiler = !ui.show_profiler;
        if (ui.show_profiler) {
            profiler_enable();
        } else {
            profiler_disable();
            // Clears the last report from the screen.
            request_full_refresh();
        }
    }
    if (ui.show_profiler) profiler_draw_report(bitmap);
}

void handle_viewer_key(PixelBitmap& bitmap) {
    if (!ui_key_pressed_once(IPT_UI_SHOW_GFX)) return;
    osd_sound_set_enabled(false);
    show_gfx_viewer(bitmap);
    osd_sound_set_enabled(true);
}

}  // namespace

void ui_init() {
    ui = {};
    snapshot_number = 0;
    setup_menu_build();
    osd_items_build();
}

bool ui_handle_frame(PixelBitmap& bitmap) {
    // Comes before the steps that draw, so the snapshot has none of this frame's overlays or
    // messages.
    handle_snapshot_key(bitmap);
    if (run_options.cheat) cheat_frame_update(bitmap);
    // Must come before run_overlays. If the setup menu closed on Cancel first, the same key could
    // then be taken as a wish to quit.
    if (wants_to_quit()) return true;

    run_overlays(bitmap);
    if (ui_key_pressed_once(IPT_UI_RESET_GAME)) request_machine_reset();
    handle_state_keys(bitmap);
    if ((ui.single_step || ui_key_pressed_once(IPT_UI_PAUSE)) && !run_pause(bitmap)) return true;

    draw_message(bitmap);
    age_message();
    run_profiler(bitmap);
    handle_viewer_key(bitmap);
    // Read again because the steps above may have set it during this frame.
    return quit_requested;
}

bool ui_setup_active() {
    return ui.overlay == Overlay::setup_menu;
}

bool ui_osd_active() {
    return ui.overlay == Overlay::sliders;
}

}  // namespace qova
