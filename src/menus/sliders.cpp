/*
 * Offers the sound, speed and picture settings as sliders, one at a time. osd_items_build lists
 * the settings that apply; then osd_sliders_run, once per frame, moves the cursor and calls the
 * chosen item's adjust function. Each of those applies a step other than zero, reads the setting
 * back and returns a Slider, so what is drawn is the value in force. The mixer functions also
 * share a snapshot of the levels.
 */
#include "menus/sliders.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "cpu/cpu_timing.h"
#include "cpu/cpuintrf.h"
#include "machine/machine.h"
#include "options/run_options.h"
#include "osd/sound.h"
#include "sound/mixer.h"
#include "ui/area.h"
#include "ui/draw.h"
#include "ui/navigation.h"
#include "ui/text.h"
#include "video/vector/vector_display.h"

namespace qova {
namespace {

// What there is to show.
struct Slider {
    std::string label;
    int percent;
    int default_percent;
};

// Gives all settings one signature. The argument is a mixer channel or a CPU number, and the other
// settings ignore it.
struct OsdItem {
    Slider (*adjust)(int step, int argument);  // the step is -1, 0 or +1
    int argument = 0;
};

using MixerLevels = std::array<int, max_mixer_channels>;

struct Sliders {
    std::vector<OsdItem> items;
    MenuCursor cursor;

    // The balance that a run of relative changes keeps, free of the rounding of each.
    std::optional<MixerLevels> mixer_level_snapshot;
} osd;

template <class T>
struct Range {
    T min;
    T max;

    T limit(T value) const { return std::clamp(value, min, max); }
    // Truncates, and needs max above min. For -32 to 0 decibels, -8 gives 24 * 100 / 32 = 75.
    int percent(T value) const { return static_cast<int>((value - min) * 100 / (max - min)); }
};

constexpr Range<int> percentages = {0, 100};

// Moves by 5, or by 1 while Control is held; a step of 0 stays 0.
int coarse_unless_control(int step) {
    return control_held() ? step : 5 * step;
}

std::string percent_label(const std::string& name, int percent) {
    return name + string_printf(" %3d%%", percent);
}

std::string factor_label(UiText name, float factor) {
    return ui_get_string(name) + string_printf(" %1.2f", factor);
}

Slider osd_item_volume(int step, int) {
    constexpr Range<int> decibels = {-32, 0};
    if (step != 0) osd_sound_set_attenuation(decibels.limit(osd_sound_get_attenuation() + step));
    const int attenuation = osd_sound_get_attenuation();
    return {ui_get_string(UiText::volume) + string_printf(" %3ddB", attenuation),
            decibels.percent(attenuation), 100};
}

// Scales every channel as `channel` is scaled by the change, unless one would leave the range.
void change_levels_in_proportion(int channel, int change) {
    // Taken at the first relative change, before any level is altered, and kept until change_level
    // drops it.
    if (!osd.mixer_level_snapshot) {
        MixerLevels& snapshot = osd.mixer_level_snapshot.emplace();
        for (int each = 0; each < max_mixer_channels; ++each) snapshot[each] = mix_get_level(each);
    }
    MixerLevels levels = *osd.mixer_level_snapshot;
    const int from = levels[channel];
    // The target builds on the current level, but the scaling starts from the snapshot. With
    // levels 50 and 33, two steps of -5 give 45 and 29, then 40 and 26; two steps back restore 50
    // and 33 exactly. Scaling the rounded 29 would have given 25.
    const int to = mix_get_level(channel) + change;
    for (int each = 0; each < max_mixer_channels; ++each) {
        if (from != 0) levels[each] = levels[each] * to / from;
        // Returns before anything is set, so a change applies to all channels or none: going from
        // 80 to 85 would take a channel at 98 to 104, and is dropped. Channels without a name
        // cannot block it.
        if (!mix_get_channel_name(each).empty() && percentages.limit(levels[each]) != levels[each]) return;
    }
    for (int each = 0; each < max_mixer_channels; ++each) mix_set_level(each, levels[each]);
}

void change_level(int channel, int change, bool all_channels) {
    // Levels set here break the old balance, so the next relative change must take a new snapshot.
    osd.mixer_level_snapshot.reset();
    const int level = percentages.limit(mix_get_level(channel) + change);
    for (int each = 0; each < max_mixer_channels; ++each) {
        // With all channels chosen, each gets the level of the one shown, and their differences
        // are lost.
        if (all_channels || each == channel) mix_set_level(each, level);
    }
}

Slider osd_item_mixer_volume(int step, int channel) {
    // Alt takes precedence over Shift, and implies all channels.
    const bool relative = alt_held();
    const bool all_channels = relative || shift_held();
    if (step != 0 && relative) change_levels_in_proportion(channel, coarse_unless_control(step));
    if (step != 0 && !relative) change_level(channel, coarse_unless_control(step), all_channels);

    std::string name =
        all_channels ? ui_get_string(UiText::all_channels) : std::string(mix_get_channel_name(channel));
    name += " " + ui_get_string(relative ? UiText::relative : UiText::volume);
    const int level = mix_get_level(channel);
    return {percent_label(name, level), level, mix_get_default_level(channel)};
}

Slider osd_item_overclock(int step, int cpu) {
    constexpr Range<double> factors = {0.01, 2.0};
    const bool all_cpus = shift_held();
    if (step != 0) {
        // One step is 0.05, or 0.01 with Control. When Shift extends it to all CPUs, they get this
        // same factor, whatever theirs was.
        const double factor = factors.limit(cpu_get_overclock(cpu) + 0.01 * coarse_unless_control(step));
        for (int each = 0; each < cpu_count; ++each) {
            if (all_cpus || each == cpu) cpu_set_overclock(each, factor);
        }
    }
    const std::string overclock = ui_get_string(UiText::overclock);
    const std::string name = all_cpus ? ui_get_string(UiText::all_cpus) + " " + overclock
                                      : overclock + " " + ui_get_string(UiText::cpu) + std::to_string(cpu);
    // Adding a half rounds to the nearest percent, as a factor may be stored slightly below its
    // decimal value.
    const int percent = static_cast<int>(cpu_get_overclock(cpu) * 100 + 0.5);
    // The factor goes up to 2.0, so the bar shows half the percentage: 150% fills 75, and normal
    // speed is marked at 50.
    return {percent_label(name, percent), percent / 2, 50};
}

Slider osd_item_brightness(int step, int) {
    if (step != 0) osd_display_set_brightness(percentages.limit(osd_display_get_brightness() + 5 * step));
    const int brightness = osd_display_get_brightness();
    return {percent_label(ui_get_string(UiText::brightness), brightness), brightness, 100};
}

Slider osd_item_gamma(int step, int) {
    constexpr Range<float> gammas = {0.5f, 2.0f};
    if (step != 0) osd_display_set_gamma(gammas.limit(osd_display_get_gamma() + 0.05f * step));
    const float gamma = osd_display_get_gamma();
    // The default mark for 1.0 falls at 0.5 * 100 / 1.5, truncated to 33.
    return {factor_label(UiText::gamma, gamma), gammas.percent(gamma), gammas.percent(1.0f)};
}

Slider osd_item_vector_flicker(int step, int) {
    constexpr Range<float> flickers = {0.0f, 100.0f};
    if (step != 0) vecdisp_set_flicker(flickers.limit(vecdisp_get_flicker() + coarse_unless_control(step)));
    const float flicker = vecdisp_get_flicker();
    return {factor_label(UiText::vector_flicker, flicker), flickers.percent(flicker), 0};
}

Slider osd_item_vector_intensity(int step, int) {
    constexpr Range<float> intensities = {0.5f, 3.0f};
    if (step != 0) vecdisp_set_intensity(intensities.limit(vecdisp_get_intensity() + 0.05f * step));
    const float intensity = vecdisp_get_intensity();
    return {factor_label(UiText::vector_intensity, intensity), intensities.percent(intensity),
            intensities.percent(1.5f)};
}

void osd_draw_slider(PixelBitmap& bitmap, const Slider& slider) {
    const UiOrientationScope upright;
    const UiMetrics ui = ui_metrics();
    const int columns = ui.columns() * 19 / 20;
    const int bar_y = ui.height - 3 * ui.cell_height;
    // The box starts half a cell above the bar and is three cells high, enough for the bar and the
    // label under it. The bar is one column narrower, which leaves half a column at each side: of
    // 40 columns, the box takes 38 and the bar 37.
    ui_draw_box(bitmap, {ui.centered_x(columns), bar_y - ui.cell_height / 2, columns * ui.cell_width,
                         3 * ui.cell_height});
    ui_draw_bar(bitmap, {ui.centered_x(columns - 1), bar_y, (columns - 1) * ui.cell_width, ui.cell_height},
                slider.percent, slider.default_percent);
    const UiTextItem label = {slider.label, ui.centered_x(std::ssize(slider.label)),
                              bar_y + ui.cell_height + 2};
    ui_draw_text_list(bitmap, {&label, 1});
}

}  // namespace

void osd_items_build() {
    // Resets the cursor and the level snapshot too, as both may refer to channels of the previous
    // list.
    osd = {};
    std::vector<OsdItem>& items = osd.items;
    if (Machine->sample_rate != 0) {
        items.push_back({osd_item_volume});
        for (int channel = 0; channel < max_mixer_channels; ++channel) {
            if (!mix_get_channel_name(channel).empty()) items.push_back({osd_item_mixer_volume, channel});
        }
    }
    if (run_options.cheat) {
        for (int cpu = 0; cpu < cpu_count; ++cpu) items.push_back({osd_item_overclock, cpu});
    }
    // Added without a condition, so the list is never empty and osd_sliders_run can index it.
    items.push_back({osd_item_brightness});
    items.push_back({osd_item_gamma});
    if (Machine->machine_record->video_attributes & VIDEO_VECTOR_SCREEN) {
        items.push_back({osd_item_vector_flicker});
        items.push_back({osd_item_vector_intensity});
    }
}

bool osd_sliders_run(PixelBitmap& bitmap) {
    const int step = read_step();
    // The cursor moves before the item is looked up, so a step in the same frame goes to the newly
    // chosen slider.
    osd.cursor.move(std::ssize(osd.items));
    const OsdItem& item = osd.items[osd.cursor.row];
    osd_draw_slider(bitmap, item.adjust(step, item.argument));
    return !ui_key_pressed_once(IPT_UI_ON_SCREEN_DISPLAY);
}

}  // namespace qova
