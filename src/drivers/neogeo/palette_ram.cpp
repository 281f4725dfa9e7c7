// A write takes effect at once; a change of bank waits for the next drawing, since it touches every pen.
#include "drivers/neogeo/palette_ram.h"

#include <array>

#include "base/bits.h"
#include "drivers/neogeo/board.h"
#include "state/registry.h"
#include "video/palette.h"
#include "video/rgb.h"

namespace qova {
namespace {

using PaletteBank = std::array<u16, neogeo_colors>;

struct PaletteRam {
    std::array<PaletteBank, 2> neogeo_palette_banks;
    bool second_bank;
    bool reload_needed;
} palette;

PaletteBank& current_bank() {
    return palette.neogeo_palette_banks[palette.second_bank];
}

// A colour word has the upper four bits of red, green and blue in bits 11-0, and their lowest in bits 14-12.
u8 component(u16 word, int upper_bits, int lowest_bit) {
    const u32 value = bits(word, upper_bits, 4) << 1 | bits(word, lowest_bit, 1);
    return widen_5bit(value);
}

void show_color(int color) {
    const u16 word = current_bank()[color];
    palette_set_color(color, component(word, 8, 14), component(word, 4, 13), component(word, 0, 12));
}

void select_bank(bool second) {
    if (second != palette.second_bank) palette.reload_needed = true;
    palette.second_bank = second;
}

}  // namespace

void neogeo_palette_start() {
    // The pens do not start out black, and a write that changes nothing in RAM is ignored.
    palette = {.neogeo_palette_banks = {}, .second_bank = false, .reload_needed = true};

    state_save_register_uint16(neogeo_state, 0, "palette bank 0", palette.neogeo_palette_banks[0]);
    state_save_register_uint16(neogeo_state, 0, "palette bank 1", palette.neogeo_palette_banks[1]);
    state_save_register_bool(neogeo_state, 0, "palette bank", palette.second_bank);
    state_save_register_func_postload([] { palette.reload_needed = true; });
}

void neogeo_palette_refresh() {
    if (!palette.reload_needed) return;
    for (int color = 0; color < neogeo_colors; ++color) show_color(color);
    palette.reload_needed = false;
}

u16 neogeo_paletteram_read(u32 offset, u16 /*mem_mask*/) {
    return current_bank()[offset];
}

void neogeo_paletteram_write(u32 offset, u16 data, u16 mem_mask) {
    u16& word = current_bank()[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) show_color(static_cast<int>(offset));
}

void neogeo_palette_bank0_write(u32 /*offset*/, u16 /*data*/, u16 /*mem_mask*/) {
    select_bank(false);
}

void neogeo_palette_bank1_write(u32 /*offset*/, u16 /*data*/, u16 /*mem_mask*/) {
    select_bank(true);
}

}  // namespace qova
