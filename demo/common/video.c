// Everything here goes through the one video RAM address register, so none of it may be interrupted by a
// handler that uses video RAM too.
#include "video.h"

enum { tile_list_words = 64, chained = 0x40, unshrunk = 0x0fff, blank_cell = 0 };

volatile u16 raster_count;

static void write_vram(u16 address, u16 word) {
    vram_address = address;
    vram_data = word;
}

void load_sprites(u16 sprite, const Picture* picture) {
    const u16* word = picture->words;
    vram_step = 1;
    for (u16 column = 0; column < picture->columns; ++column, ++sprite) {
        vram_address = vram_tile_lists + sprite * tile_list_words;
        for (u16 left = 2 * picture->rows; left > 0; --left) vram_data = *word++;
        write_vram(vram_shrink + sprite, unshrunk);
        write_vram(vram_vertical + sprite, column == 0 ? 0 : chained);
    }
}

void place_sprites(u16 sprite, i16 left, i16 top, u16 rows) {
    write_vram(vram_vertical + sprite, vertical_word(top, rows));
    move_sprites(sprite, left);
}

void place_sprites_centered(u16 sprite, const Picture* picture, i16 x, i16 y, u16 size) {
    // A chain shares its height, but each of its sprites has a width of its own.
    const u16 shrink = (size - 1) << 8 | (size * 16 - 1);
    for (u16 column = 0; column < picture->columns; ++column) {
        write_vram(vram_shrink + sprite + column, shrink);
    }
    const u16 width = picture->columns * size;
    const u16 height = picture->rows * size;
    place_sprites(sprite, x - width / 2, y - height / 2, picture->rows);
}

void move_sprites(u16 sprite, i16 left) {
    write_vram(vram_horizontal + sprite, (u16)left << 7);
}

void hide_sprites(u16 sprite) {
    write_vram(vram_vertical + sprite, 0);
}

void seek_cell(u16 column, u16 row) {
    vram_step = 32;
    vram_address = vram_fix_map + column * 32 + screen_top / 8 + row;
}

void clear_rows(u16 first, u16 count) {
    for (u16 row = first; row < first + count; ++row) {
        seek_cell(0, row);
        for (u16 column = 0; column < fix_columns; ++column) vram_data = blank_cell;
    }
}

// The font's tiles are numbered like ASCII.
void print(u16 column, u16 row, u16 color, const char* text) {
    seek_cell(column, row);
    for (; *text; ++text) vram_data = color << 12 | *text;
}

void print_centered(u16 row, u16 color, const char* text) {
    u16 length = 0;
    while (text[length]) ++length;
    print((u16)(fix_columns - length) / 2, row, color, text);
}

void print_number(u16 column, u16 row, u16 color, u32 number, u16 digits) {
    enum { most_digits = 6 };
    static const u32 powers[most_digits] = {100000, 10000, 1000, 100, 10, 1};
    char text[most_digits + 1];
    for (u16 place = 0; place < most_digits; ++place) {
        for (text[place] = '0'; number >= powers[place]; number -= powers[place]) ++text[place];
    }
    text[most_digits] = 0;
    print(column, row, color, text + most_digits - digits);
}

// Asks for an interrupt a few lines into the vertical blank, and sees whether it has come by the blank's end.
bool has_raster_interrupt(void) {
    const u16 before = raster_count;
    wait_for_vblank();
    video_control = raster_enable | raster_from_write;
    raster_position = 8 * clocks_per_line;
    while (raster_count == before && (video_control & video_blanking)) continue;
    video_control = 0;
    return raster_count != before;
}

void wait_for_vblank(void) {
    // With interrupts masked during the test, the blank cannot slip in between it and the wait.
    mask_interrupts();
    for (const u16 frame = frame_count; frame_count == frame; mask_interrupts()) wait_for_interrupt();
    allow_interrupts();
}

void start_on_cue(u16 frame, u8 command) {
    while (frame_count < frame - 1) wait_for_vblank();
    __asm__ volatile("stop #0x2000; move.b %0, sound_command" : : "d"(command) : "memory");
}
