// Sprites and fix-layer text. A position's y counts from the top of the picture.
#pragma once

#include "board.h"

// A picture's tile and attribute words, column by column. Each column takes one sprite.
typedef struct {
    u16 columns;
    u16 rows;
    const u16* words;
} Picture;

// Sizes are in sixteenths.
enum { full_size = 16 };

// The board counts upwards from the bottom of its 512 lines.
static inline u16 vertical_word(i16 top, u16 rows) {
    return (u16)(512 - screen_top - top) << 7 | rows;
}

// Puts the picture in a chain of sprites from `sprite` up, hidden.
void load_sprites(u16 sprite, const Picture* picture);

// These act on the chain that starts at `sprite`.
void place_sprites(u16 sprite, i16 left, i16 top, u16 rows);
void place_sprites_centered(u16 sprite, const Picture* picture, i16 x, i16 y, u16 size);
void move_sprites(u16 sprite, i16 left);
void hide_sprites(u16 sprite);

// Fix-layer cells. Columns 1-38 and rows 0-27 are in the picture.
enum { fix_columns = 40, fix_rows = 28 };

// A cell's colour is a palette number.
enum { text_white, text_gold, text_blue, logo_colors };

// Aims video RAM at a cell; the following writes go to the right.
void seek_cell(u16 column, u16 row);
void clear_rows(u16 first, u16 count);
void print(u16 column, u16 row, u16 color, const char* text);
void print_centered(u16 row, u16 color, const char* text);

// The number's last `digits` digits, of six at most.
void print_number(u16 column, u16 row, u16 color, u32 number, u16 digits);

// Whether the board raises raster interrupts. Call it with interrupts allowed; it takes up to two frames.
bool has_raster_interrupt(void);

// The cartridge's raster handler adds to this.
extern volatile u16 raster_count;

void wait_for_vblank(void);

// Waits until frame_count is `frame`, and sends a sound command at once. A show that starts so is the same to
// the sample, however fast the compiler has made what comes before. Interrupts have to be allowed all along.
void start_on_cue(u16 frame, u8 command);
