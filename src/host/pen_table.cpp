// Pens and their display pixels.
#include "host/pen_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/log.h"

namespace qova {
namespace {

// Turns game colours into display pixels in two steps. Colours are first stored per pen and the
// pen is noted as changed; display_update_pens later passes the noted pens through the gamma table
// and packs them in the display's format. New levels or a new format mark all pens, since every
// stored pixel is then out of date. A 32-bit screen has no stored pens: its colours are corrected
// once, while they are allocated.
constexpr float paused_dim_factor = 0.65f;
constexpr Rgb full_white = {255, 255, 255};

// Repeats the top bits of a 5-bit level below it, so that 31 becomes 255.
constexpr u8 spread_five_bits(u8 level) {
    // The level comes with its low three bits clear, so 248 becomes 248 | 7 = 255 and 128 becomes
    // 128 | 4 = 132.
    return level | level >> 5;
}

}  // namespace

UiPens PenTable::allocate(int depth, std::span<const Rgb> colors, std::span<u32> values) {
    // Has to come first: the 32-bit branch reads the gamma table at once, and the table holds
    // zeros until it is built.
    rebuild_gamma_table();
    colors_.clear();
    direct_color_ = depth == 15 || depth == 32;

    const UiPens ui = depth == 15   ? allocate_rgb555(values)
                      : depth == 32 ? allocate_rgb888(colors, values)
                                    : allocate_indexed(colors);
    ui_white_ = ui.white;
    // Sizes the change flags to the new colours, so it must follow the branch that fills them.
    display_mark_all_pens_changed();
    return ui;
}

UiPens PenTable::allocate_indexed(std::span<const Rgb> colors) {
    colors_.assign(colors.begin(), colors.end());
    // Up to 65534 colours leave room for two more pens.
    if (colors.size() + 2 > max_pens) {
        // No room for pens of its own: the user interface borrows the game's first and last.
        colors_.resize(max_pens);
        return {0, max_pens - 1};
    }
    // The count is taken before the insertion: 100 colours give black pen 100 and white pen 101.
    const u32 count = static_cast<u32>(colors.size());
    colors_.insert(colors_.end(), {Rgb{}, full_white});
    return {count, count + 1};
}

UiPens PenTable::allocate_rgb555(std::span<u32> values) {
    const u32 white = rgb555.pack(full_white);
    // A pen is its own 15-bit pixel value, so white is 0x7fff and the loop makes 32768 pens.
    for (u32 pen = 0; pen <= white; ++pen) {
        const Rgb color = rgb555.unpack(pen);
        colors_.push_back({spread_five_bits(color.r), spread_five_bits(color.g), spread_five_bits(color.b)});
    }
    const std::array masks = {rgb555.red.mask(), rgb555.green.mask(), rgb555.blue.mask()};
    // The caller gets the red, green and blue masks in that order, cut short if it has less room.
    std::copy_n(masks.begin(), std::min(masks.size(), values.size()), values.begin());
    return {0, white};
}

// The pixels of a 32-bit screen go to the display as they are, so only the present levels reach them.
UiPens PenTable::allocate_rgb888(std::span<const Rgb> colors, std::span<u32> values) {
    for (size_t i = 0; i < std::min(colors.size(), values.size()); ++i) {
        values[i] = xrgb8888.pack(corrected(colors[i]));
    }
    return {0, xrgb8888.pack(full_white)};
}

void PenTable::modify(int pen, Rgb color) {
    if (direct_color_) {
        error_log_printf("error: osd_modify_pen() called with rgb direct mode\n");
        return;
    }
    if (pen < 0 || pen >= std::ssize(colors_)) {
        error_log_printf("error: osd_modify_pen() called with pen %d, allocated colors = %zu\n", pen,
                         colors_.size());
        return;
    }
    // An unchanged colour costs no update, and the flag tested below keeps a pen from entering the
    // list twice.
    if (colors_[pen] == color) return;

    colors_[pen] = color;
    if (!is_changed_[pen]) changed_.push_back(pen);
    is_changed_[pen] = true;
}

void PenTable::set_levels(const PictureLevels& levels) {
    levels_ = levels;
    rebuild_gamma_table();
    display_mark_all_pens_changed();
}

void PenTable::set_format(const PixelFormat& format) {
    format_ = format;
    display_mark_all_pens_changed();
}

bool PenTable::display_update_pens() {
    if (changed_.empty()) return false;
    for (const u32 pen : changed_) {
        // Text stays full white, however dark the game is made.
        values_[pen] = format_.pack(pen == ui_white_ ? colors_[pen] : corrected(colors_[pen]));
        is_changed_[pen] = false;
    }
    changed_.clear();
    return true;
}

void PenTable::display_mark_all_pens_changed() {
    is_changed_.assign(colors_.size(), true);
    changed_.resize(colors_.size());
    std::iota(changed_.begin(), changed_.end(), 0);
}

void PenTable::rebuild_gamma_table() {
    const double brightness = static_cast<float>(levels_.brightness * 0.01);
    // Full level when dimmed is 0.65 * 255 = 165.75, which the rounding below turns into 166.
    const double top = brightness * (levels_.dimmed ? paused_dim_factor : 1.0f) * 255;
    for (size_t level = 0; level < gamma_table_.size(); ++level) {
        const double share = std::pow(static_cast<double>(level) / 255, 1.0 / levels_.gamma);
        gamma_table_[level] = static_cast<u8>(static_cast<int>(share * top + 0.5));
    }
}

Rgb PenTable::corrected(Rgb color) const {
    return {gamma_table_[color.r], gamma_table_[color.g], gamma_table_[color.b]};
}

}  // namespace qova
