// The colour of every pen, and the display pixel it becomes after gamma, brightness and the dimming of a
// paused game.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "host/pixel_format.h"

namespace qova {

struct PictureLevels {
    float gamma = 1.0f;
    int brightness = 100;  // percent
    bool dimmed = false;
};

struct UiPens {
    u32 black;
    u32 white;
};

class PenTable {
public:
    // The pens of a screen of this depth; see osd_display_alloc_colors.
    UiPens allocate(int depth, std::span<const Rgb> colors, std::span<u32> values);

    // Logs and ignores a pen that does not exist or whose colour is fixed.
    void modify(int pen, Rgb color);

    const PictureLevels& levels() const { return levels_; }
    void set_levels(const PictureLevels& levels);
    void set_format(const PixelFormat& format);

    // Brings values() up to date. True when any pen had changed.
    bool display_update_pens();

    // A display pixel for every 16-bit value, so that a stray one in a bitmap does no harm.
    std::span<const u32> values() const { return values_; }

private:
    static constexpr size_t max_pens = 0x10000;

    UiPens allocate_indexed(std::span<const Rgb> colors);
    UiPens allocate_rgb555(std::span<u32> values);
    UiPens allocate_rgb888(std::span<const Rgb> colors, std::span<u32> values);
    void display_mark_all_pens_changed();
    void rebuild_gamma_table();
    Rgb corrected(Rgb color) const;

    std::vector<Rgb> colors_;
    std::vector<u32> values_ = std::vector<u32>(max_pens);
    std::vector<bool> is_changed_;
    std::vector<u32> changed_;  // the pens for which is_changed_ is set
    bool direct_color_ = false;
    u32 ui_white_ = 0;

    PictureLevels levels_;
    std::array<u8, 256> gamma_table_{};
    PixelFormat format_ = xrgb8888;
};

}  // namespace qova
