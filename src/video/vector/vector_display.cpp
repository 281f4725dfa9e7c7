/*
 * Holds a frame as a list of points and clips and draws it with the beam. A generator calls
 * vecdisp_clear_list() and then adds entries; vecdisp_update() compares them with the list on the
 * screen, has the beam erase the old pixels and draws the new lines. A drawn line keeps its range
 * of the beam's pixel log, so that the next update can mark its cells if it has changed or gone.
 */
#include "video/vector/vector_display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/log.h"
#include "machine/machine.h"
#include "options/run_options.h"
#include "video/pixels.h"
#include "video/vector/beam.h"

namespace qova {
namespace {

constexpr size_t max_list_entries = 4999;
constexpr int max_intensity = 255;

// The strength of a flicker of 100 percent, which moves an intensity by up to half.
constexpr int full_flicker = 255;

// An unchanged point's line was in the last frame too, so the display need not show its cells again.
enum VectorKind { VECTOR_KIND_UNCHANGED, VECTOR_KIND_POINT, VECTOR_KIND_CLIP };

struct VectorPoint {
    VectorKind kind = VECTOR_KIND_CLIP;
    i32 x = 0;
    i32 y = 0;
    u32 colour = 0;
    int intensity = 0;
    i32 x2 = 0;  // a clip's other corner
    i32 y2 = 0;
    size_t first_pixel = 0;  // a line's part of the beam's pixel log, once it is drawn
    size_t end_pixel = 0;

    bool is_clip() const { return kind == VECTOR_KIND_CLIP; }
    // Leaves out the kind, which flagging changes, and the pixel range, which drawing sets. The
    // intensity is the one after flicker, so a line that flickered to another level counts as
    // changed.
    bool same_as(const VectorPoint& other) const {
        return x == other.x && y == other.y && colour == other.colour && intensity == other.intensity &&
               x2 == other.x2 && y2 == other.y2;
    }
};

struct VectorDisplay {
    std::vector<VectorPoint> current;
    std::vector<VectorPoint> previous;  // the list that is on the screen
    bool lists_swapped = false;         // since the last update

    float gamma = 1.2f;
    float intensity = 1.5f;
    float flicker = 0;           // in percent
    int flicker_correction = 0;  // the same as a strength
    bool translucency = false;
    Beam beam;
};

VectorDisplay display;

void add_entry(const VectorPoint& entry) {
    if (display.current.size() == max_list_entries) {
        return error_log_printf("*** Warning! Vector list overflow!\n");
    }
    display.current.push_back(entry);
}

int flickered(int intensity) {
    const int strength = display.flicker_correction;
    if (strength == 0 || intensity == 0) return intensity;
    // The deviation runs from -127 to 128. At full strength an intensity of 200 can thus come out
    // between 101 and 299, and the clamp brings the upper end down to 255.
    const int deviation = 128 - std::rand() % 256;
    return std::clamp(intensity + (deviation * intensity * strength >> 16), 0, max_intensity);
}

// Marks the cells of the old lines that the new list does not repeat. A line is the same only when the point
// before it and the clip around it are.
void vecdisp_flag_changed() {
    VectorPoint old_clip;
    VectorPoint new_clip;
    bool same_start = false;
    for (size_t i = 0; i < display.previous.size(); ++i) {
        const VectorPoint& old_entry = display.previous[i];
        if (i < display.current.size()) {
            VectorPoint& new_entry = display.current[i];
            if (old_entry.is_clip()) old_clip = old_entry;
            if (new_entry.is_clip()) new_clip = new_entry;
            const bool same = old_clip.same_as(new_clip) && old_entry.is_clip() == new_entry.is_clip() &&
                              old_entry.same_as(new_entry);
            // With old points A B C D and new ones A X C D, C matches but its line now starts at
            // X, so it is marked and drawn as changed. It is a good start for D, whose line is
            // flagged as unchanged. A matching clip leaves same_start as it was.
            if (same && same_start) {
                if (!new_entry.is_clip()) new_entry.kind = VECTOR_KIND_UNCHANGED;
                continue;
            }
            same_start = same && !new_entry.is_clip();
        }
        // Also reached for old entries beyond the end of a shorter new list, whose lines are gone.
        display.beam.mark_cells(old_entry.first_pixel, old_entry.end_pixel);
    }
}

void draw_entry(VectorPoint& entry) {
    Beam& beam = display.beam;
    if (entry.is_clip()) return beam.set_clip(entry.x, entry.y, entry.x2, entry.y2);
    entry.first_pixel = beam.pixel_count();
    beam.draw_to(entry.x, entry.y, entry.colour, beam.settings.gamma_table[entry.intensity],
                 entry.kind != VECTOR_KIND_UNCHANGED);
    entry.end_pixel = beam.pixel_count();
}

void set_flip_bit(int flip_bit, bool on) {
    int& flip = display.beam.settings.flip;
    flip = on ? flip | flip_bit : flip & ~flip_bit;
}

}  // namespace

bool vecdisp_start() {
    if (Machine->screen_depth != 15 && Machine->screen_depth != 32) {
        error_log_printf("Vector games have to use direct RGB modes!\n");
        return false;
    }
    vecdisp_stop();
    display.translucency = run_options.translucency;
    vecdisp_set_flicker(run_options.flicker);
    BeamSettings& settings = display.beam.settings;
    settings.antialias = run_options.antialias;
    settings.width = std::max(run_options.beam, fixed_one);
    // A driver has to set its flips after the start, as they are cleared here. The shift is left
    // alone, since vecgen_start() sets it before calling this.
    settings.flip = 0;
    // The table begins as zeros, which would make each line dark until it is filled.
    vecdisp_set_gamma(display.gamma);
    return true;
}

void vecdisp_stop() {
    display.current.clear();
    display.previous.clear();
    display.lists_swapped = false;
    // The lists hold ranges of this log, so they have to be emptied together with it.
    display.beam.forget_pixels();
}

void vecdisp_update(PixelBitmap& bitmap, bool full_refresh) {
    if (full_refresh) fill_bitmap_rect(bitmap, 0, nullptr);
    display.lists_swapped = false;
    // Must come before begin_frame(): the ranges in the old list refer to the pixels that it
    // erases.
    vecdisp_flag_changed();
    display.beam.begin_frame(bitmap);
    for (VectorPoint& entry : display.current) draw_entry(entry);
}

void vecdisp_clear_list() {
    // Only the first call after an update keeps the list, as that is the one on the screen. A list
    // built later but never drawn is dropped, and the comparison still has the right one.
    if (!std::exchange(display.lists_swapped, true)) display.previous.swap(display.current);
    display.current.clear();
}

void vecdisp_add_point(i32 x, i32 y, u32 colour, int intensity) {
    const float wanted = static_cast<float>(intensity) * display.intensity;
    // Clamped before the conversion, which is undefined for a float that int cannot hold. With the
    // factor 1.5, 100 becomes 150 and 200 stops at 255.
    const int level = static_cast<int>(std::clamp<float>(wanted, 0, max_intensity));
    add_entry({.kind = VECTOR_KIND_POINT, .x = x, .y = y, .colour = colour, .intensity = flickered(level)});
}

void vecdisp_add_clip(i32 x1, i32 y1, i32 x2, i32 y2) {
    add_entry({.kind = VECTOR_KIND_CLIP, .x = x1, .y = y1, .x2 = x2, .y2 = y2});
}

void vecdisp_set_shift(int shift) {
    display.beam.settings.shift = shift;
}

void vecdisp_set_flip_x(bool on) {
    set_flip_bit(ORIENT_FLIP_X, on);
}

void vecdisp_set_flip_y(bool on) {
    set_flip_bit(ORIENT_FLIP_Y, on);
}

void vecdisp_set_swap_xy(bool on) {
    set_flip_bit(ORIENT_SWAP_XY, on);
}

void vecdisp_set_intensity(float factor) {
    display.intensity = factor;
}

float vecdisp_get_intensity() {
    return display.intensity;
}

// In this order 100 percent gives exactly the full strength, which 100 x 2.55 falls just short of.
void vecdisp_set_flicker(float flicker) {
    display.flicker = flicker;
    display.flicker_correction = static_cast<int>(flicker * full_flicker / 100);
}

float vecdisp_get_flicker() {
    return display.flicker;
}

void vecdisp_set_gamma(float gamma) {
    display.gamma = gamma;
    for (int level = 0; level <= max_intensity; ++level) {
        // At gamma 1.2 level 128 becomes 143, while 0 and 255 stay as they are, so a point that
        // only moves the beam still does.
        const double corrected = max_intensity * std::pow(level / double{max_intensity}, 1.0 / gamma);
        display.beam.settings.gamma_table[level] = static_cast<u8>(std::fmin(corrected, max_intensity));
    }
}

float vecdisp_get_gamma() {
    return display.gamma;
}

bool vecdisp_translucency() {
    return display.translucency;
}

}  // namespace qova
