/*
 * Marks cells for redrawing when their video or colour RAM changes, and owns the work bitmap they
 * are drawn into. A board started through generic_vh_start gets both the marks and the bitmap; one
 * started through genvideo_bitmapped_start gets the bitmap alone.
 */
#include "video/generic_video.h"

#include <algorithm>

#include "base/log.h"
#include "machine/machine.h"
#include "state/registry.h"
#include "video/copy_bitmap.h"

namespace qova {
namespace {

// Both RAMs share one dirty mark per cell. The size test also covers a board without marks, whose
// vector is empty.
void write_cell(std::span<u8> ram, u32 offset, u8 data) {
    if (ram[offset] == data) return;
    ram[offset] = data;
    if (offset < genvideo_dirty.size()) genvideo_dirty[offset] = 1;
}

}  // namespace

bool generic_vh_start() {
    genvideo_stop();
    if (videoram_size == 0) {
        error_log_printf("Error: generic_vh_start() called but videoram_size not initialized\n");
        return false;
    }
    if (!genvideo_bitmapped_start()) return false;
    genvideo_dirty.assign(videoram_size, 1);
    // Loading a state changes the RAM without passing through write_cell, so the whole work bitmap
    // has to be drawn again.
    state_save_register_func_postload(genvideo_mark_all_dirty);
    return true;
}

void genvideo_stop() {
    genvideo_dirty.clear();
    genvideo_bitmapped_stop();
}

bool genvideo_bitmapped_start() {
    const MachineRecord& board = *Machine->machine_record;
    genvideo_bitmap = alloc_screen_bitmap(board.screen_width, board.screen_height);
    return genvideo_bitmap != nullptr;
}

void genvideo_bitmapped_stop() {
    genvideo_bitmap.reset();
}

void genvideo_bitmapped_update(PixelBitmap& bitmap, bool full_refresh) {
    if (!full_refresh) return;
    copybitmap(bitmap, *genvideo_bitmap, false, false, 0, 0, &Machine->visible_area, PEN_MODE_OPAQUE, 0);
}

void genvideo_mark_all_dirty() {
    std::ranges::fill(genvideo_dirty, 1);
}

u8 genvideo_videoram_r(u32 offset) {
    return videoram[offset];
}

u8 genvideo_colorram_r(u32 offset) {
    return colorram[offset];
}

void genvideo_videoram_w(u32 offset, u8 data) {
    write_cell(videoram, offset, data);
}

void genvideo_colorram_w(u32 offset, u8 data) {
    write_cell(colorram, offset, data);
}

}  // namespace qova
