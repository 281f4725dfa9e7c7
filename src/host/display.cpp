// The display as the emulator sees it: pens and dirty cells go in, and each frame is paced, drawn and
// followed by a poll of the input devices.
#include "osd/display.h"

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "cpu/timer.h"
#include "host/frame_pacer.h"
#include "host/input_devices.h"
#include "host/main_window.h"
#include "host/pen_table.h"
#include "host/run_timer.h"
#include "host/speed_line.h"
#include "input/code_table.h"
#include "input/key_repeat.h"
#include "input/ui_keys.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "options/run_options.h"
#include "ui/area.h"
#include "video/snapshot.h"

namespace qova {
namespace {

// Below this speed, waiting for the monitor would only lose more frames.
constexpr int least_speed_for_vsync = 96;

// Displays give their refresh rate in whole Hz.
constexpr double refresh_rounding = 0.5;

struct Display {
    Display(const DisplayParams& params, double frames_per_second)
        : depth(params.depth),
          frames_per_second(frames_per_second),
          tracks_dirty(video_settings.dirty && params.video_attributes & VIDEO_DIRTY_TRACKING),
          pacer(wall_clock(), video_settings, frames_per_second),
          speed_line(frames_per_second, params.video_attributes & VIDEO_VECTOR_SCREEN) {}

    int depth;
    double frames_per_second;
    bool tracks_dirty;
    ClipRect visible_area;
    PenTable pens;
    FramePacer pacer;
    SpeedLine speed_line;
    RunTimer run_timer;
    double last_emulated_time = 0;
    bool full_screen_keys_held = false;
};

std::optional<Display> display;

// The frames a second to hold the run to, if any.
std::optional<double> throttle_rate(bool emulation_stands_still) {
    // A pause or a page that waits for a key has nothing to gain from speed.
    if (!video_settings.throttle && !emulation_stands_still) return std::nullopt;

    // With -syncrefresh the vertical sync sets the pace. A limit just above the monitor's rate is then never
    // met, but holds the game where a driver does not really wait, or the window is out of sight.
    if (video_settings.syncrefresh && window_refresh_rate() != 0) {
        return window_refresh_rate() + refresh_rounding;
    }
    return display->frames_per_second;
}

bool wants_vsync() {
    return (video_settings.waitvsync || video_settings.syncrefresh) && video_settings.throttle &&
           display->pacer.speed_percent() >= least_speed_for_vsync;
}

void throttle_and_draw(PixelBitmap& bitmap) {
    const double emulated_time = timer_now();
    display->pacer.wait_for_frame(throttle_rate(emulated_time == display->last_emulated_time));
    display->last_emulated_time = emulated_time;

    display->run_timer.count_frame(wall_clock().now(), emulated_time);
    if (display->run_timer.has_run(video_settings.frames_to_run)) quit_requested = true;
    display->speed_line.show_fps_text(bitmap, video_settings, display->pacer.speed_percent());

    // A changed pen may show anywhere.
    const bool pens_changed = display->pens.display_update_pens();
    window_draw_frame({bitmap, display->pens.values(), display->tracks_dirty && !pens_changed},
                      wants_vsync());
    if (display->tracks_dirty) dirty_grid = {};

    display->pacer.adjust_autoframeskip();
}

void check_display_keys() {
    const bool skip_more = ui_key_pressed_once(IPT_UI_FRAMESKIP_INC);
    const bool skip_less = ui_key_pressed_once(IPT_UI_FRAMESKIP_DEC);
    if (skip_more) display->pacer.raise_frameskip();
    if (skip_less) display->pacer.lower_frameskip();
    if (skip_more || skip_less) {
        display->speed_line.show_briefly();
        display->run_timer.restart();
    }

    if (ui_key_pressed_once(IPT_UI_THROTTLE)) {
        video_settings.throttle = !video_settings.throttle;
        display->run_timer.restart();
    }
    if (ui_key_pressed_once(IPT_UI_SHOW_FPS)) display->speed_line.toggle();

    const bool alt_enter = input_code_pressed(KEY_ENTER) &&
                           (input_code_pressed(KEY_LEFT_ALT) || input_code_pressed(KEY_RIGHT_ALT));
    if (newly_pressed(alt_enter, display->full_screen_keys_held)) window_toggle_full_screen();
}

template <class Value>
void set_level(Value PictureLevels::*level, Value value) {
    PictureLevels levels = display->pens.levels();
    levels.*level = value;
    display->pens.set_levels(levels);
}

}  // namespace

bool osd_display_open(const DisplayParams& params) {
    error_log_printf("width %d, height %d depth %d\n", params.width, params.height, params.depth);
    const bool has_blitter = params.depth == 15 || params.depth == 16 || params.depth == 32;
    if (!has_blitter || !window_setup_display(params)) return false;

    display.emplace(params, Machine->machine_record->frames_per_second);
    display->pens.set_format(window_pixel_format());
    osd_display_set_gamma(run_options.gamma);
    osd_display_set_visible_area(0, 0, 0, 0);
    return true;
}

void osd_display_close() {
    window_destroy();
    if (display) std::fputs(display->run_timer.summary().c_str(), stdout);
    display.reset();
}

void osd_display_set_visible_area(int min_x, int max_x, int min_y, int max_y) {
    error_log_printf("set visible area %d-%d %d-%d\n", min_x, max_x, min_y, max_y);
    const ClipRect area = {min_x, max_x, min_y, max_y};
    display->visible_area = area;
    ui_set_visible_area(min_x, min_y, max_x, max_y);
    if (area.width() > 1 && area.height() > 1) window_adjust_to_visible_area(area);
}

// There is no debugger window to show the debugger's palette in.
bool osd_display_alloc_colors(std::span<const Rgb> colors, std::span<u32> values, std::span<const Rgb>,
                              std::span<u32> debug_pens) {
    if (!display) return false;
    for (u32 pen = 0; pen < debug_pens.size(); ++pen) debug_pens[pen] = pen;

    const auto [black, white] = display->pens.allocate(display->depth, colors, values);
    if (Machine->ui_font) {
        std::ranges::copy(std::array{black, white, white, black}, Machine->ui_font->colortable.begin());
    }
    return true;
}

void osd_modify_pen(int pen, u8 r, u8 g, u8 b) {
    display->pens.modify(pen, {r, g, b});
}

void osd_display_mark_dirty(int x1, int y1, int x2, int y2) {
    if (!display || !display->tracks_dirty) return;
    const ClipRect& visible = display->visible_area;
    const ClipRect drawn = intersection({x1, x2, y1, y2}, visible);
    if (drawn.empty()) return;

    const ClipRect cells = intersection(
        {(drawn.min_x - visible.min_x) / dirty_cell_size, (drawn.max_x - visible.min_x) / dirty_cell_size,
         (drawn.min_y - visible.min_y) / dirty_cell_size, (drawn.max_y - visible.min_y) / dirty_cell_size},
        {0, dirty_grid_columns - 1, 0, dirty_grid_rows - 1});
    for (int row = cells.min_y; row <= cells.max_y; ++row) {
        for (int column = cells.min_x; column <= cells.max_x; ++column) dirty_grid[row][column] = 1;
    }
}

bool osd_display_is_frame_skipped() {
    return display && display->pacer.is_frame_skipped();
}

// This host shows neither a debugger bitmap nor the LEDs of the board.
void osd_display_update(PixelBitmap& bitmap, PixelBitmap*, u32) {
    display->speed_line.count_frame();
    if (!display->pacer.is_frame_skipped()) throttle_and_draw(bitmap);
    check_display_keys();
    display->pacer.next_frame();
    poll_input_devices();
}

void osd_display_pause(bool paused) {
    input_set_paused(paused);
    set_level(&PictureLevels::dimmed, paused);
}

void osd_display_save_snapshot(PixelBitmap& bitmap) {
    take_snapshot(bitmap);
}

void osd_display_set_gamma(float gamma) {
    run_options.gamma = gamma;
    set_level(&PictureLevels::gamma, gamma);
}

float osd_display_get_gamma() {
    return run_options.gamma;
}

void osd_display_set_brightness(int percent) {
    set_level(&PictureLevels::brightness, percent);
}

int osd_display_get_brightness() {
    return display->pens.levels().brightness;
}

}  // namespace qova
