// The speed display.
#include "host/speed_line.h"

#include <utility>

#include "base/text.h"
#include "host/frame_pacer.h"
#include "machine/requests.h"
#include "osd/display.h"
#include "ui/area.h"
#include "ui/draw.h"

namespace qova {
namespace {

constexpr int brief_seconds = 2;

void draw_right_aligned(PixelBitmap& bitmap, const std::string& text, int row) {
    // The start column comes from the text's length at one cell per character, so the last
    // character ends at the right edge. Longer text therefore grows to the left.
    const UiMetrics ui = ui_metrics();
    ui_draw_text_at(bitmap, text, ui.width - static_cast<int>(text.size()) * ui.cell_width,
                    row * ui.cell_height);
}

}  // namespace

void SpeedLine::toggle() {
    // Turns the line on only when nothing is showing. During a brief showing `on_` is false but
    // `frames_left_` is not zero, so the result stays false and the key just ends the showing.
    on_ = !on_ && frames_left_ == 0;
    frames_left_ = 0;
    if (!on_) request_full_refresh();
}

void SpeedLine::show_briefly() {
    if (!on_) frames_left_ = static_cast<int>(brief_seconds * frames_per_second_);
}

void SpeedLine::count_frame() {
    // The rate is cut to a whole number: at 59.94 frames per second a count of 59 closes the
    // second.
    if (++frames_this_second_ < static_cast<int>(frames_per_second_)) return;
    frames_this_second_ = 0;
    vector_updates_shown_ = std::exchange(vector_updates, 0);
}

std::string SpeedLine::text(const VideoSettings& settings, int speed_percent) const {
    const int drawn_per_period = frames_per_period - settings.frameskip;
    // The double comes first, so nothing is cut off on the way. With a quarter of the period
    // skipped, 60 fps at 100 % gives 45.
    const double drawn = frames_per_second_ * drawn_per_period * speed_percent / (frames_per_period * 100);
    return string_printf("%s%2d%4d%%%4d/%d fps", settings.autoframeskip ? "auto" : "fskp", settings.frameskip,
                         speed_percent, static_cast<int>(drawn + 0.5),
                         static_cast<int>(frames_per_second_ + 0.5));
}

void SpeedLine::show_fps_text(PixelBitmap& bitmap, const VideoSettings& settings, int speed_percent) {
    if (!on_ && frames_left_ == 0) return;

    draw_right_aligned(bitmap, text(settings, speed_percent), 0);
    if (vector_game_) {
        draw_right_aligned(bitmap, string_printf(" %d vector updates", vector_updates_shown_), 1);
    }
    // Only drawing uses up a brief showing. The text was just drawn for the last time, so a full
    // refresh is requested to take it away.
    if (frames_left_ > 0 && --frames_left_ == 0) request_full_refresh();
}

}  // namespace qova
