/*
 * Answers the emulator's osd calls from the global fake_osd, and records there what the emulator
 * asks for. What the test sets decides which start-up steps succeed and what input is read, while
 * dirty areas, pens and sound samples gather for the test to look at. The functions here move time
 * on only when the clock is read or a frame is presented, so the speed of the host plays no part.
 */
#include "support/fake_osd.h"

#include "base/text.h"
#include "machine/machine.h"
#include "osd/clock.h"
#include "osd/sound.h"
#include "osd/system.h"
#include "ui/area.h"
#include "video/rgb.h"
#include "video/snapshot.h"

namespace qova {
namespace {

// Keys take codes 0 to 104 and joysticks 105 to 144, so one set of pressed codes serves both.
constexpr u32 key_count = 105;
constexpr u32 joy_count = 40;

std::vector<OsCodeEntry> code_list(const char* kind, u32 first, u32 count) {
    std::vector<OsCodeEntry> list;
    for (u32 code = first; code < first + count; ++code) {
        list.push_back({string_printf("%s %u", kind, code), code, code});
    }
    return list;
}

// Every depth other than 32 gets the 15-bit form.
u32 direct_pixel(Rgb color) {
    return Machine->screen_depth == 32 ? to_rgb888(color) : to_rgb555(color);
}

// Drops any fraction: 44100 samples a second at 60 frames a second give 735.
int samples_per_frame() {
    return static_cast<int>(Machine->sample_rate / Machine->machine_record->frames_per_second);
}

}  // namespace

// clang-format off
bool osd_startup() { return fake_osd.has_window; }
void osd_shutdown() {}
// Moving on at each reading lets a loop that polls the clock reach its end without a new frame.
i64 cycle_counter() { return fake_osd.now += cycles_per_second / 1'000'000; }

void osd_display_close() {}
// The corners come in as x, y, x, y, but a ClipRect takes both x values before the y values.
void osd_display_mark_dirty(int x1, int y1, int x2, int y2) { fake_osd.dirty.push_back({x1, x2, y1, y2}); }
bool osd_display_is_frame_skipped() { return fake_osd.skip_frames; }
void osd_display_save_snapshot(PixelBitmap& bitmap) {
    take_snapshot(bitmap);
}

void osd_display_pause(bool paused) { fake_osd.paused = paused; }
void osd_display_set_gamma(float gamma) { fake_osd.gamma = gamma; }
float osd_display_get_gamma() { return fake_osd.gamma; }
void osd_display_set_brightness(int percent) { fake_osd.brightness = percent; }
int osd_display_get_brightness() { return fake_osd.brightness; }

std::optional<int> osd_sound_start() {
    if (!fake_osd.has_sound_output) return std::nullopt;
    return samples_per_frame();
}
void osd_sound_stop() {}
void osd_sound_set_attenuation(int decibels) { fake_osd.attenuation = decibels; }
int osd_sound_get_attenuation() { return fake_osd.attenuation; }
void osd_sound_set_enabled(bool enabled) { fake_osd.sound_enabled = enabled; }

bool osd_input_key_pressed(u32 os_code) { return fake_osd.pressed.contains(os_code); }
bool osd_input_joy_pressed(u32 os_code) { return fake_osd.pressed.contains(os_code); }
// at() throws for a player outside 0 to 3.
AxisPair osd_input_analog_joy_read(int player) { return fake_osd.sticks.at(player); }
AxisPair osd_input_trackball_read(int player) { return fake_osd.trackballs.at(player); }
bool osd_input_joy_needs_calibration() { return !fake_osd.calibration_prompts.empty(); }
void osd_input_joy_calibration_start() {}
// Each step drops the front prompt, and calibration is needed until none is left. The queue must
// not be empty here.
void osd_input_joy_calibration_step() { fake_osd.calibration_prompts.pop_front(); }
void osd_input_joy_calibration_end() {}
// clang-format on

bool osd_display_open(const DisplayParams& params) {
    fake_osd.display = params;
    return fake_osd.has_display;
}

void osd_display_set_visible_area(int min_x, int max_x, int min_y, int max_y) {
    fake_osd.visible_area = {min_x, max_x, min_y, max_y};
    ui_set_visible_area(min_x, min_y, max_x, max_y);
}

bool osd_display_alloc_colors(std::span<const Rgb> colors, std::span<u32> values, std::span<const Rgb>,
                              std::span<u32> debug_pens) {
    if (!fake_osd.has_pens) return false;
    u32 black = 0;
    u32 white = direct_pixel({255, 255, 255});
    // At these depths a pixel holds its own colour. At others it is a pen number, so the colours
    // are kept as pens and `values` is left alone.
    if (Machine->screen_depth == 15 || Machine->screen_depth == 32) {
        std::ranges::transform(colors, values.begin(), direct_pixel);
    } else {
        fake_osd.pens.assign(colors.begin(), colors.end());
        // The interface's black and white follow the game's colours: after 256 colours, black is
        // pen 256 and white is pen 257.
        fake_osd.pens.insert(fake_osd.pens.end(), {{0, 0, 0}, {255, 255, 255}});
        black = static_cast<u32>(colors.size());
        white = black + 1;
    }
    if (Machine->ui_font) {
        // Two pairs of colours, the second being the first swapped round.
        std::ranges::copy(std::array{black, white, white, black}, Machine->ui_font->colortable.begin());
    }
    for (u32 pen = 0; pen < debug_pens.size(); ++pen) debug_pens[pen] = pen;
    return true;
}

void osd_modify_pen(int pen, u8 r, u8 g, u8 b) {
    // at() throws for a pen outside the list, which osd_display_alloc_colors does not fill at the
    // direct-colour depths.
    fake_osd.pens.at(pen) = {r, g, b};
}

void osd_display_update(PixelBitmap& bitmap, PixelBitmap*, u32) {
    ++fake_osd.frames;
    fake_osd.now += cycles_per_second / 60;
    // The callback comes after the count and the clock have moved on, but before the dirty areas
    // are cleared, so it can still see which ones belong to this frame.
    if (fake_osd.on_frame) fake_osd.on_frame(bitmap);
    fake_osd.dirty.clear();
}

int osd_sound_update_stream(std::span<const i16> samples) {
    fake_osd.samples.insert(fake_osd.samples.end(), samples.begin(), samples.end());
    // The result follows from the sample rate, not from how many samples came in.
    return samples_per_frame();
}

std::span<const OsCodeEntry> osd_input_get_key_list() {
    // Built once and kept, so the returned span stays valid after the call.
    static const std::vector<OsCodeEntry> list = code_list("Key", 0, key_count);
    return list;
}

std::span<const OsCodeEntry> osd_input_get_joy_list() {
    static const std::vector<OsCodeEntry> list = code_list("Joy", key_count, joy_count);
    return list;
}

int osd_input_read_char(bool flush) {
    // Flushing comes first, so a call that flushes gives 0. Otherwise "ab" is read as 'a', then
    // 'b', then 0.
    if (flush) fake_osd.typed.clear();
    if (fake_osd.typed.empty()) return 0;
    const char character = fake_osd.typed.front();
    fake_osd.typed.erase(0, 1);
    return character;
}

const char* osd_input_joy_calibration_prompt() {
    return fake_osd.calibration_prompts.empty() ? nullptr : fake_osd.calibration_prompts.front();
}

void osd_input_customize_defaults(std::span<DefaultPort>) {}

}  // namespace qova
