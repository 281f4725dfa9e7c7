// The board: a 68000 at 12 MHz, a Z80 at 6 MHz with a YM2610, and what each of them finds at which address.
#include <tuple>

#include "cpu/interrupts.h"
#include "cpu/watchdog.h"
#include "drivers/neogeo/backup_ram.h"
#include "drivers/neogeo/banks.h"
#include "drivers/neogeo/board.h"
#include "drivers/neogeo/clock.h"
#include "drivers/neogeo/controls.h"
#include "drivers/neogeo/interrupts.h"
#include "drivers/neogeo/memory_card.h"
#include "drivers/neogeo/neogeo.h"
#include "drivers/neogeo/palette_ram.h"
#include "drivers/neogeo/sound_link.h"
#include "drivers/neogeo/video.h"
#include "machine/regions.h"
#include "video/gfx_decode.h"

namespace qova {
namespace {

// Describes the board to the emulator's core as constant tables, which board gathers into three
// machine records. An access by either processor is looked up in its map and ends in ROM, RAM, a
// bank or a handler from another part of the driver. The 68000's interrupt function runs once for
// each raster line and so paces the vertical blank and, on the raster machines, the drawing of
// bands. The three records share all the tables and differ only in that function, the video
// attributes and the update function.
constexpr MemoryReadRange neogeo_68k_read_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM},
    {0x100000, 0x10ffff, bank(work_ram_bank)},
    {0x200000, 0x2fffff, bank(program_bank)},
    {0x300000, 0x300001, neogeo_controller1_read},
    {0x300080, 0x300081, neogeo_test_switch_read},
    {0x320000, 0x320001, neogeo_coin_sound_read},
    {0x340000, 0x340001, neogeo_controller2_read},
    {0x380000, 0x380001, neogeo_controller3_read},
    {0x3c0000, 0x3c0001, neogeo_vram_data_read},
    {0x3c0002, 0x3c0003, neogeo_vram_data_read},
    {0x3c0004, 0x3c0005, neogeo_vram_modulo_read},
    {0x3c0006, 0x3c0007, neo_control_16_r},
    {0x3c000a, 0x3c000b, neogeo_vram_data_read},
    {0x400000, 0x401fff, neogeo_paletteram_read},
    {0x6a0000, 0x6a1fff, HANDLER_RAM},
    {0x800000, 0x800fff, neogeo_memcard_read},
    {0xc00000, 0xc1ffff, bank(bios_bank)},
    {0xd00000, 0xd0ffff, neogeo_sram_read},
};

// Many addresses mean something else when written than when read: 0x300000 reads a controller but
// resets the watchdog, and the top 16 bytes of the program bank switch that bank. The position
// handler covers two words and tells them apart by offset, high half first: 0x0001 at 0x3c0008 and
// 0x8000 at 0x3c000a give 0x18000 clocks, which is 256 lines of 384. HANDLER_NOP accepts a write
// and drops it.
constexpr MemoryWriteRange neogeo_68k_write_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM},
    {0x100000, 0x10ffff, bank(work_ram_bank)},
    {0x2ffff0, 0x2fffff, neogeo_bankswitch},
    {0x300000, 0x300001, watchdog_reset_write16},
    {0x320000, 0x320001, neogeo_sound_command_write},
    {0x380000, 0x380001, neogeo_controller_select_write},
    {0x380030, 0x380031, HANDLER_NOP},  // the cabinet's credit displays
    {0x380040, 0x380041, HANDLER_NOP},
    {0x380050, 0x380051, neogeo_clock_write},
    {0x380060, 0x380063, HANDLER_NOP},  // coin counters
    {0x3800e0, 0x3800e3, HANDLER_NOP},
    {0x3a0000, 0x3a0001, HANDLER_NOP},  // darkening the picture
    {0x3a0010, 0x3a0011, HANDLER_NOP},
    {0x3a0002, 0x3a0003, HANDLER_NOP},  // the BIOS's vectors in place of the cartridge's
    {0x3a0012, 0x3a0013, HANDLER_NOP},
    {0x3a000a, 0x3a000b, neogeo_fix_board_write},
    {0x3a001a, 0x3a001b, neogeo_fix_cartridge_write},
    {0x3a000c, 0x3a000d, neogeo_sram_lock},
    {0x3a001c, 0x3a001d, neogeo_sram_unlock},
    {0x3a000e, 0x3a000f, neogeo_palette_bank1_write},
    {0x3a001e, 0x3a001f, neogeo_palette_bank0_write},
    {0x3c0000, 0x3c0001, neogeo_vram_address_write},
    {0x3c0002, 0x3c0003, neogeo_vram_data_write},
    {0x3c0004, 0x3c0005, neogeo_vram_modulo_write},
    {0x3c0006, 0x3c0007, neo_control_16_w},
    {0x3c0008, 0x3c000b, neo_irq2pos_16_w},
    {0x3c000c, 0x3c000d, neogeo_irq_ack_write},
    {0x400000, 0x401fff, neogeo_paletteram_write},
    {0x6a0000, 0x6a1fff, HANDLER_RAM},
    {0x800000, 0x800fff, neogeo_memcard_write},
    {0xd00000, 0xd0ffff, neogeo_sram_write, &neogeo_sram},
};

// clang-format off
constexpr MemoryReadRange neogeo_z80_read_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM},
    {0x8000, 0xbfff, bank(z80_16k_bank)},
    {0xc000, 0xdfff, bank(z80_8k_bank)},
    {0xe000, 0xefff, bank(z80_4k_bank)},
    {0xf000, 0xf7ff, bank(z80_2k_bank)},
    {0xf800, 0xffff, bank(z80_ram_bank)},
};
// clang-format on

constexpr MemoryWriteRange neogeo_z80_write_map[] = {
    {0x0000, 0xf7ff, HANDLER_ROM},
    {0xf800, 0xffff, bank(z80_ram_bank)},
};

// One handler takes the whole range because the Z80 puts a register on the upper half of the
// address during port access. The handler can see that half only because board sets
// CPUFLAG_16BIT_PORTS.
constexpr PortReadRange neogeo_z80_port_read_map[] = {{0x0000, 0xffff, neogeo_z80_port_read}};
constexpr PortWriteRange neogeo_z80_port_write_map[] = {{0x0000, 0xffff, neogeo_z80_port_write}};

// A tile is four groups of eight bytes. A group holds two columns, a row to a byte.
constexpr ElementLayout neogeo_fix_layout = {
    .width = 8,
    .height = 8,
    .total = 4096,
    .planes = 4,
    .planeoffset = {0, 1, 2, 3},
    .xoffset = {132, 128, 196, 192, 4, 0, 68, 64},
    .yoffset = {0, 8, 16, 24, 32, 40, 48, 56},
    .charincrement = 32 * 8,
};

// The tiles are used where they lie, as neogeo_driver_init has packed them.
constexpr ElementLayout neogeo_sprite_layout = {
    .width = 16,
    .height = 16,
    .total = region_fraction(1, 1),
    .planes = 4,
    .planeoffset = {RAW_LAYOUT_MARKER},
    .xoffset = {0},
    .yoffset = {8 * 8},
    .charincrement = 128 * 8,
};

// A fix set is 4096 tiles of 32 bytes, or 0x20000 bytes, so the second entry starts right where
// the first set ends. Four planes give 16 colours to a palette: the fix tiles reach 16 palettes,
// or 256 colours, and the sprites 256 palettes, or 4096 colours.
constexpr DecodeEntry neogeo_gfx_decode[] = {
    {REGION_GFX1, 0x00000, &neogeo_fix_layout, 0, 16},
    {REGION_GFX1, 0x20000, &neogeo_fix_layout, 0, 16},
    {REGION_GFX2, 0x00000, &neogeo_sprite_layout, 0, 256},
};

// The run is over, and the player has been told of a failure: there is nothing more to be done about it.
void save_card_at_exit() {
    // The result is nodiscard, so it has to be dropped explicitly. In a run that never inserted a
    // card, the slot number is still 0: the save writes a blank file if there is none and leaves
    // an existing one alone.
    std::ignore = neogeo_memcard_save();
}

// What the three machines have in common is written here once, so a change in this function
// reaches all of them.
constexpr MachineRecord board(int (*line_interrupt)(), u32 video_attributes,
                              void (*video_update)(PixelBitmap&, bool)) {
    const DeclaredCpu main_cpu = {
        .cpu_type = CPU_M68000,
        .cpu_clock = 12'000'000,
        .memory_read = neogeo_68k_read_map,
        .memory_write = neogeo_68k_write_map,
        .vblank_interrupt = line_interrupt,
        .vblank_interrupts_per_frame = neogeo_lines_per_frame,
    };
    // CPUFLAG_AUDIO lets the core leave the Z80 out when sound is off, the case for which
    // neogeo_game_patches has its popbounc handler. The frame interrupt does nothing on this
    // processor.
    const DeclaredCpu sound_cpu = {
        .cpu_type = CPU_Z80 | CPUFLAG_AUDIO | CPUFLAG_16BIT_PORTS,
        .cpu_clock = 6'000'000,
        .memory_read = neogeo_z80_read_map,
        .memory_write = neogeo_z80_write_map,
        .port_read = neogeo_z80_port_read_map,
        .port_write = neogeo_z80_port_write_map,
        .vblank_interrupt = ignore_interrupt,
    };
    // The limits of the visible area are inclusive: columns 8 to 311 make 304 pixels and rows 16
    // to 239 make 224. The rows must agree with first_shown_scanline and vblank_scanline in the
    // interrupt code, which reports the blank outside them.
    return {
        .cpu = {main_cpu, sound_cpu},
        .frames_per_second = 60,
        .cpu_slices_per_frame = 1,
        .machine_init = neogeo_machine_reset,
        .screen_width = 320,
        .screen_height = 256,
        .visible_area = {8, 311, 16, 239},
        .gfx_decode = neogeo_gfx_decode,
        .color_count = neogeo_colors,
        .video_attributes = video_attributes,
        .video_start = neogeo_vh_start,
        .video_stop = neogeo_vh_stop,
        .video_update = video_update,
        .sound_attributes = SOUND_SUPPORTS_STEREO,
        .sound = {{{SOUND_YM2610, &neogeo_ym2610_config}}},
        .nvram_handler = neogeo_nvram,
        .save_media = save_card_at_exit,
    };
}

}  // namespace

// The raster machines draw in direct colour, so that a band keeps the colours it was drawn with.
constinit const MachineRecord neogeo_machine = board(neogeo_interrupt, 0, neogeo_vh_update);
// A band ends on the line where the raster interrupt is raised, and the last one at the vertical
// blank. With raster effects off, only the latter remains.
constinit const MachineRecord neogeo_raster_machine =
    board(neogeo_raster_interrupt_irq, VIDEO_RGB_DIRECT, neogeo_vh_update_raster);
// A read of the control register sets a flag, and the next line's call clears it and ends the
// band. Several reads within one line therefore make only one band.
constinit const MachineRecord neogeo_raster_polled_machine =
    board(neogeo_raster_interrupt_polled, VIDEO_RGB_DIRECT, neogeo_vh_update_raster);

}  // namespace qova
