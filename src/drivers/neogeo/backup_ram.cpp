// The NVRAM file holds the words high byte first, as the 68000 sees them.
#include "drivers/neogeo/backup_ram.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "base/bits.h"
#include "drivers/neogeo/board.h"
#include "drivers/neogeo/memory_card.h"
#include "machine/byte_lanes.h"
#include "state/registry.h"

namespace qova {
namespace {

constexpr size_t saved_words = 0x1000;
using NvramImage = std::array<u8, 2 * saved_words>;

struct BackupRam {
    bool neogeo_sram_locked;
    std::optional<u32> neogeo_sram_guard_word;
} backup;

NvramImage nvram_image() {
    NvramImage image;
    for (size_t word = 0; word < saved_words; ++word) store_be(&image[2 * word], neogeo_sram[word]);
    return image;
}

// A short file changes only as many bytes as it has.
void load_nvram(FakeFileHandle& file) {
    NvramImage image = nvram_image();
    osd_file_read(file, image);
    for (size_t word = 0; word < saved_words; ++word) neogeo_sram[word] = load_be<u16>(&image[2 * word]);
}

}  // namespace

void neogeo_sram_init(std::optional<u32> guard_word) {
    backup = {.neogeo_sram_locked = false, .neogeo_sram_guard_word = guard_word};
    state_save_register_bool(neogeo_state, 0, "sram locked", backup.neogeo_sram_locked);
}

u16 neogeo_sram_read(u32 offset, u16 /*mem_mask*/) {
    return neogeo_sram[offset];
}

void neogeo_sram_write(u32 offset, u16 data, u16 mem_mask) {
    if (backup.neogeo_sram_locked) {
        error_log_printf("PC %06x: warning: write %02x to SRAM %04x while it was protected\n", logged_pc(),
                         data, 2 * offset);
        return;
    }
    if (offset == backup.neogeo_sram_guard_word && touches_low_byte(mem_mask) && (data & 0xff) == 1) return;
    combine_data(neogeo_sram[offset], data, mem_mask);
}

void neogeo_sram_lock(u32 /*offset*/, u16 /*data*/, u16 /*mem_mask*/) {
    backup.neogeo_sram_locked = true;
}

void neogeo_sram_unlock(u32 /*offset*/, u16 /*data*/, u16 /*mem_mask*/) {
    backup.neogeo_sram_locked = false;
}

void neogeo_nvram(FakeFileHandle* file, bool write) {
    if (write) {
        osd_file_write(*file, nvram_image());
        return;
    }
    if (file) {
        load_nvram(*file);
    } else {
        std::ranges::fill(neogeo_sram, 0);
    }
    // Before the first run there is no card either.
    std::ignore = neogeo_memcard_load(neogeo_memcard_number);
}

}  // namespace qova
