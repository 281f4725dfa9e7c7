// The board as a program on its 68000 sees it, and what the system ROM and a cartridge expect of each other.
#pragma once

#include <stdbool.h>
#include <stdint.h>

typedef uint8_t u8;
typedef uint16_t u16;
typedef uint32_t u32;
typedef int8_t i8;
typedef int16_t i16;

// board.ld gives all of these their addresses.

// The inputs read 0 while pressed.
extern volatile u8 player1_input, start_input, coin_input;
enum { pad_up = 0x01, pad_down = 0x02, pad_left = 0x04, pad_right = 0x08, pad_buttons = 0xf0 };
enum { start1_bit = 0x01, card_absent_bits = 0x30 };
enum { coin_bits = 0x03 };

// Any write to one of these does what its name says.
extern volatile u8 feed_watchdog, use_board_fix, use_cartridge_fix, lock_backup_ram, unlock_backup_ram;

extern volatile u8 sound_command;
extern volatile u16 program_bank;

extern volatile u16 vram_address, vram_data, vram_step;
enum {
    vram_tile_lists = 0x0000,  // 64 words for each sprite
    vram_fix_map = 0x7000,     // 32 words for each column
    vram_shrink = 0x8000,      // these three have one word for each sprite
    vram_vertical = 0x8200,
    vram_horizontal = 0x8400,
};

// The high byte of a write is the number of frames that each step of a tile animation lasts, less one.
extern volatile u16 video_control;
enum {
    raster_enable = 0x10,
    raster_from_write = 0x20,   // the position counts from when it is written,
    raster_from_vblank = 0x40,  // from the vertical blank,
    raster_repeat = 0x80,       // and from the last raster interrupt
    video_blanking = 0x8000,    // when read
};

// In pixel clocks.
extern volatile u32 raster_position;
enum { clocks_per_line = 384, lines_from_vblank_to_top = 38 };

extern volatile u16 interrupt_acknowledge;
enum { acknowledge_raster = 2, acknowledge_vblank = 4 };

extern volatile u16 palette_ram[256][16];
extern volatile u16 backup_ram[];

// The card's bytes are the odd ones.
extern volatile u8 memory_card[][2];

// The picture shows columns 8-311 of rows 16-239.
enum { screen_left = 8, screen_right = 312, screen_top = 16, screen_height = 224 };

// The system ROM counts vertical blanks here, and feeds the watchdog at each.
extern volatile u16 frame_count;

// Every cartridge defines these. It starts with clear RAM and video RAM, and with interrupts masked.
void cartridge_main(void);
__attribute__((interrupt_handler)) void on_raster_interrupt(void);

static inline void mask_interrupts(void) {
    __asm__ volatile("move.w #0x2700, %%sr" ::: "memory");
}

static inline void allow_interrupts(void) {
    __asm__ volatile("move.w #0x2000, %%sr" ::: "memory");
}

// Lets interrupts in, and sleeps until one comes.
static inline void wait_for_interrupt(void) {
    __asm__ volatile("stop #0x2000" ::: "memory");
}
