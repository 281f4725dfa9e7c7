/* The addresses of what board.h declares, and of the entry points of the system ROM and the cartridge. */

program_bank          = 0x2ffff0;
player1_input         = 0x300000;
feed_watchdog         = 0x300001;
sound_command         = 0x320000;
coin_input            = 0x320001;
start_input           = 0x380000;
use_board_fix         = 0x3a000b;
lock_backup_ram       = 0x3a000d;
use_cartridge_fix     = 0x3a001b;
unlock_backup_ram     = 0x3a001d;
vram_address          = 0x3c0000;
vram_data             = 0x3c0002;
vram_step             = 0x3c0004;
video_control         = 0x3c0006;
raster_position       = 0x3c0008;
interrupt_acknowledge = 0x3c000c;
palette_ram           = 0x400000;
memory_card           = 0x800000;
backup_ram            = 0xd00000;

work_ram              = 0x100000;
stack_top             = 0x10ff00;
frame_count           = 0x10ff00;

cartridge_entry       = 0x000110;
system_reset          = 0xc00404;
system_vblank         = 0xc00408;
system_fault          = 0xc0040c;
