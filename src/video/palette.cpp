/*
 * Turns the colours that a game sets into display pens. A base colour goes into the game palette,
 * is scaled by its brightness into the actual palette, and update_pen then brings its pen into
 * line; shadow and highlight copies are derived from the scaled colour. palette_startup must come
 * first, since it sizes the tables and lends them to Machine; palette_setup then fills them and
 * gives the display its colours, and palette_shutdown empties them. The methods share one state
 * object.
 */
#include "video/palette.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "base/message.h"
#include "machine/machine.h"
#include "state/registry.h"
#include "video/rgb.h"

namespace qova {
namespace {

constexpr int max_colors = 0x10000;
constexpr size_t debug_pen_count = 16;

// An indexed pen is the number of a palette entry and stays the same while the display changes its
// colour. In the two direct modes the pen holds the colour itself, so a new colour means a new
// pen.
enum class ColorMode { indexed, rgb15, rgb32 };

// Base colours come first, then the shadow copies, then the highlight copies. With 256 colours and
// both blocks, shadow_base is 256 and highlight_base 512, and entry 5 has its copies at 261 and
// 517. Brightness is held for base colours alone.
struct PaletteState {
    ColorMode color_mode = ColorMode::indexed;
    int base_colors = 0;
    int shadow_base = 0;  // the first entry of each block of copies; 0 without that block
    int highlight_base = 0;
    double shadow_factor = 0.6;
    double highlight_factor = 1 / 0.6;
    bool initialized = false;  // the display has been given its colours

    std::vector<Rgb> game_palette;    // as the game set them
    std::vector<Rgb> actual_palette;  // after brightness
    std::vector<double> brightness;

    std::vector<u32> pens;
    std::vector<u16> game_colortable;
    std::vector<u32> remapped_colortable;
    std::vector<u16> shadow_table;
    std::vector<u32> debug_pens;
    std::vector<u32> debug_colortable;
};

PaletteState state;

// Both bounds are tested before the cast, since converting a double outside the range of u8 is
// undefined. A component of 100 at 0.6 becomes 60.5 and is cut to 60.
u8 scaled(u8 component, double factor) {
    const double value = component * factor + 0.5;
    if (value >= 255) return 255;
    return value > 0 ? static_cast<u8>(value) : 0;
}

Rgb scaled(Rgb color, double factor) {
    return {scaled(color.r, factor), scaled(color.g, factor), scaled(color.b, factor)};
}

// A copy is brightened only until one component is full, so that it keeps its hue.
Rgb scaled_copy(Rgb color, double factor) {
    const int largest = std::max({color.r, color.g, color.b});
    // At the default highlight factor, {204, 100, 40} would pass 255 in red, so the factor drops
    // to 255 / 204 = 1.25 and the copy is {255, 125, 50}.
    if (largest * factor + 0.5 >= 256) factor = 255.0 / largest;
    return scaled(color, factor);
}

u32 direct_pen(Rgb color) {
    // These are the pens of full red, green and blue. Dividing one by its largest component gives
    // the weight of a single step, such as 0xff0000 / 255 = 0x10000, so the order of the
    // components within a pen does not matter here.
    const auto [red, green, blue] = direct_rgb_pens;
    if (state.color_mode == ColorMode::rgb32) {
        return color.r * (red / 255) + color.g * (green / 255) + color.b * (blue / 255);
    }
    return (color.r >> 3) * (red / max_5bit) + (color.g >> 3) * (green / max_5bit) +
           (color.b >> 3) * (blue / max_5bit);
}

u8 direct_component(u32 pen, u32 pure) {
    const bool wide = state.color_mode == ColorMode::rgb32;
    const u32 unit = pure / (wide ? 255 : max_5bit);
    // Undoes direct_pen: with 0xff0000 as full red, pen 0x123456 gives 0x120000 / 0x10000 = 0x12.
    // The test keeps a primary of 0 from causing a division by 0.
    const u32 value = unit ? (pen & pure) / unit : 0;
    return wide ? static_cast<u8>(value) : widen_5bit(value);
}

// Brings a pen into line with its entry of the actual palette.
void update_pen(int entry) {
    const Rgb color = state.actual_palette[entry];
    if (state.color_mode != ColorMode::indexed) {
        state.pens[entry] = direct_pen(color);
    } else if (state.initialized) {
        // Held back until setup is done, because the display is first given the whole actual
        // palette in one call.
        osd_modify_pen(entry, color.r, color.g, color.b);
    }
}

void update_all_pens() {
    for (int entry = 0; entry < palette_total_colors(); ++entry) update_pen(entry);
}

void store_entry(int entry, Rgb game_color, Rgb actual_color) {
    state.game_palette[entry] = game_color;
    if (state.actual_palette[entry] == actual_color) return;
    state.actual_palette[entry] = actual_color;
    update_pen(entry);
}

void store_copy(int entry, Rgb color) {
    store_entry(entry, color, color);
}

void store_base_color(int entry, Rgb color) {
    const double brightness = state.brightness[entry];
    const Rgb actual = brightness == 1.0 ? color : scaled(color, brightness);
    store_entry(entry, color, actual);
    // The copies start from the brightened colour, so a change of brightness reaches them too. A
    // base of 0 can mean that the block is absent, as entry 0 belongs to the base colours.
    if (state.shadow_base) store_copy(state.shadow_base + entry, scaled_copy(actual, state.shadow_factor));
    if (state.highlight_base) {
        store_copy(state.highlight_base + entry, scaled_copy(actual, state.highlight_factor));
    }
}

void refresh_base_colors() {
    for (int entry = 0; entry < state.base_colors; ++entry) {
        store_base_color(entry, state.game_palette[entry]);
    }
}

ColorMode color_mode_for(int depth) {
    if (depth == 15) return ColorMode::rgb15;
    return depth == 32 ? ColorMode::rgb32 : ColorMode::indexed;
}

void allocate_tables(int total_colors, int color_table_len) {
    state.game_palette.resize(total_colors);
    state.actual_palette.resize(total_colors);
    state.brightness.resize(state.base_colors, 1.0);
    state.pens.resize(total_colors);
    state.game_colortable.resize(color_table_len);
    state.remapped_colortable.resize(color_table_len);
    state.debug_pens.resize(debug_pen_count);
    state.debug_colortable.resize(debug_pen_count * debug_pen_count * 2);

    if (state.color_mode != ColorMode::indexed) return;
    std::iota(state.pens.begin(), state.pens.end(), 0);
    state.shadow_table.assign(state.pens.begin(), state.pens.end());
    // A base pen leads to its shadow copy, 5 to 261 with 256 colours, and the pens of the copies
    // lead to themselves, so a second shadow makes them no darker. Without a shadow block this
    // adds 0.
    for (int pen = 0; pen < state.base_colors; ++pen) state.shadow_table[pen] += state.shadow_base;
}

void lend_tables() {
    // Machine gets views of these vectors, so this has to run again whenever the tables are
    // resized or the state is replaced. Without a colour table the pens themselves serve as one.
    Machine->pens = state.pens;
    Machine->game_colortable = state.game_colortable;
    Machine->remapped_colortable = state.game_colortable.empty() ? state.pens : state.remapped_colortable;
    Machine->debug_pens = state.debug_pens;
    Machine->debug_colortable = state.debug_colortable;
    palette_shadow_table = state.shadow_table;
}

std::span<u8> components_of(std::span<Rgb> colors) {
    static_assert(sizeof(Rgb) == 3);
    return view_as_bytes(colors);
}

void register_saved_state() {
    state_save_register_uint8("palette", 0, "colors", components_of(state.game_palette));
    state_save_register_uint8("palette", 0, "actual_colors", components_of(state.actual_palette));
    state_save_register_double("palette", 0, "brightness", state.brightness);
    // Pens are not saved; they are worked out again from the loaded colours.
    state_save_register_func_postload(update_all_pens);
}

// The eight primaries over and over, so that a board without a palette of its own shows something.
void fill_default_tables() {
    const auto gun = [](size_t entry, int index) -> u8 { return bit(entry, index) ? 255 : 0; };
    for (size_t entry = 0; entry < state.game_palette.size(); ++entry) {
        state.game_palette[entry] = {gun(entry, 0), gun(entry, 1), gun(entry, 2)};
    }
    if (state.game_palette.empty()) return;
    for (size_t entry = 0; entry < state.game_colortable.size(); ++entry) {
        state.game_colortable[entry] = static_cast<u16>(entry % state.game_palette.size());
    }
}

bool allocate_display_colors() {
    if (state.color_mode == ColorMode::indexed) {
        return osd_display_alloc_colors(state.actual_palette, {}, {}, {});
    }
    constexpr Rgb primaries[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    if (!osd_display_alloc_colors(primaries, direct_rgb_pens, {}, {})) return false;
    // Earlier pens were worked out before the display supplied its primaries, and entries whose
    // actual colour had not changed were passed over by store_entry.
    update_all_pens();
    return true;
}

void remap_colortables() {
    for (size_t entry = 0; entry < state.game_colortable.size(); ++entry) {
        const int color = state.game_colortable[entry];
        if (color < palette_total_colors()) {
            state.remapped_colortable[entry] = state.pens[color];
        } else {
            ui_show_message("colortable[%d] (=%d) out of range (total_colors = %d)", static_cast<int>(entry),
                            color, palette_total_colors());
        }
    }
    for (size_t pair = 0; pair < state.debug_colortable.size() / 2; ++pair) {
        // Pair 0x25 gets debug pens 2 and 5, the upper digit first.
        state.debug_colortable[2 * pair] = state.debug_pens[pair / debug_pen_count];
        state.debug_colortable[2 * pair + 1] = state.debug_pens[pair % debug_pen_count];
    }
}

// Each output of the PROM drives the gun through a resistor of its own.
u8 prom_level(u8 nibble) {
    // The weights add up to 255; nibble 5 gives 14 + 67 = 81.
    return 14 * bit(nibble, 0) + 31 * bit(nibble, 1) + 67 * bit(nibble, 2) + 143 * bit(nibble, 3);
}

}  // namespace

bool palette_startup() {
    const MachineRecord& board = *Machine->machine_record;
    if ((board.video_attributes & VIDEO_RGB_DIRECT) && board.color_table_len != 0) {
        error_log_printf("Error: VIDEO_RGB_DIRECT requires color_table_len to be 0.\n");
        return false;
    }

    const int shadows = board.video_attributes & VIDEO_SHADOW_PENS ? board.color_count : 0;
    const int highlights = board.video_attributes & VIDEO_HIGHLIGHT_PENS ? board.color_count : 0;
    const int total_colors = board.color_count + shadows + highlights;
    if (total_colors > max_colors) {
        error_log_printf("Error: palette has more than 65536 colors.\n");
        return false;
    }

    // The state is replaced after the checks, so a refused board leaves the old tables in place.
    // This also puts the factors and the initialized flag back to their defaults.
    state = {.color_mode = color_mode_for(Machine->screen_depth),
             .base_colors = board.color_count,
             .shadow_base = shadows ? board.color_count : 0,
             .highlight_base = highlights ? board.color_count + shadows : 0};
    allocate_tables(total_colors, board.color_table_len);
    lend_tables();
    register_saved_state();
    return true;
}

bool palette_setup() {
    fill_default_tables();
    if (const auto palette_init = Machine->machine_record->palette_init) {
        palette_init(state.game_palette, state.game_colortable, get_memory_region(REGION_PROMS));
    }
    // palette_init gets the game palette itself to write to, so the actual colours and the copies
    // are worked out here. Remapping has to wait for the display, because it copies the finished
    // pens.
    refresh_base_colors();
    if (!allocate_display_colors()) return false;
    remap_colortables();
    state.initialized = true;
    return true;
}

void palette_shutdown() {
    state = {};
    lend_tables();
}

int palette_total_colors() {
    return static_cast<int>(state.game_palette.size());
}

void palette_set_color(int color, u8 r, u8 g, u8 b) {
    if (color < 0 || color >= palette_total_colors()) {
        error_log_printf("error: palette_set_color() called with color %d, but only %d allocated.\n", color,
                         palette_total_colors());
    } else if (color < state.base_colors) {
        store_base_color(color, {r, g, b});
    } else {
        // An entry in a block of copies is taken as given, without brightness, and lasts until its
        // base colour is stored again.
        store_copy(color, {r, g, b});
    }
}

Rgb palette_get_color(int color) {
    return color >= 0 && color < palette_total_colors() ? state.game_palette[color] : Rgb{};
}

Rgb palette_pen_color(u32 pen) {
    if (state.color_mode != ColorMode::indexed) {
        const auto [red, green, blue] = direct_rgb_pens;
        return {direct_component(pen, red), direct_component(pen, green), direct_component(pen, blue)};
    }
    // In an indexed palette of 256 entries, pen 257 is the white of the user interface, which has
    // no palette entry.
    const u32 ui_white = palette_total_colors() + 1;
    return pen == ui_white ? Rgb{255, 255, 255} : palette_get_color(static_cast<int>(pen));
}

void palette_set_brightness(int color, double brightness) {
    if (color < 0 || color >= state.base_colors || state.brightness[color] == brightness) return;
    state.brightness[color] = brightness;
    store_base_color(color, state.game_palette[color]);
}

void palette_set_shadow_factor(double factor) {
    if (std::exchange(state.shadow_factor, factor) != factor) refresh_base_colors();
}

void palette_set_highlight_factor(double factor) {
    if (std::exchange(state.highlight_factor, factor) != factor) refresh_base_colors();
}

void palette_convert_proms(std::span<Rgb>, std::span<u16>, std::span<const u8> proms) {
    const auto level = [&](int gun, int color) {
        // The PROMs hold one block for each gun: with 256 colours, colour 5 reads addresses 5, 261
        // and 517. An address past the end reads as 0.
        const size_t address = gun * state.base_colors + color;
        return prom_level(address < proms.size() ? proms[address] : 0);
    };
    for (int color = 0; color < state.base_colors; ++color) {
        palette_set_color(color, level(0, color), level(1, color), level(2, color));
    }
}

u32 pen_to_leave_out(u32 color) {
    return color < Machine->pens.size() ? Machine->pens[color] : no_transparent_pen;
}

std::optional<size_t> colortable_entry(const u32* pen) {
    const std::span<const u32> table = Machine->remapped_colortable;
    // std::less orders pointers even into unrelated arrays, where a plain < gives an unspecified
    // result, so a pen from outside the table can be tested too.
    constexpr std::less<> before;
    if (before(pen, table.data()) || !before(pen, table.data() + table.size())) return std::nullopt;
    return pen - table.data();
}

}  // namespace qova
