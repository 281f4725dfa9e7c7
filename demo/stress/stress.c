// The heaviest scene that the board can be given, for the benchmarks: 96 sprites on every line, a quarter of
// them shrunk, under a full fix layer, with every sound channel playing and a processor that never waits.
// Where the board has raster interrupts, there are eight splits in each frame.
#include "common/sound_commands.h"
#include "common/video.h"

enum { sprite_count = 96, tiles_high = 32, tile_count = 4096 };
enum { split_count = 8, lines_per_split = 25 };
enum { number_count = 128, loading_frames = 44 };

static struct {
    u32 random;
    bool splitting;
    u16 splits;  // how many have been made in this frame
    u16 numbers[number_count];
    volatile u32 checksum;
} stress;

static u16 next_random(void) {
    stress.random = stress.random * 69069 + 12345;
    return stress.random >> 16;
}

static void fill_video(void) {
    for (u16 palette = 0; palette < 256; ++palette) {
        for (u16 pen = 0; pen < 16; ++pen) palette_ram[palette][pen] = next_random() & 0x7fff;
    }
    vram_step = 1;
    vram_address = vram_tile_lists;
    for (u16 tile = 0; tile < sprite_count * tiles_high; ++tile) {
        vram_data = next_random() % tile_count;
        vram_data = next_random() & 0xff0f;  // any palette, flips and animation
    }
    for (u16 sprite = 0; sprite < sprite_count; ++sprite) {
        const u16 shrunk = (7 + sprite / 4 % 8) << 8 | (128 + sprite);
        vram_address = vram_shrink + sprite;
        vram_data = sprite % 4 == 3 ? shrunk : 0x0fff;
    }
    for (u16 row = 0; row < fix_rows; ++row) {
        seek_cell(0, row);
        for (u16 column = 0; column < fix_columns; ++column) {
            vram_data = (next_random() & 0xf000) | ('A' + (row + column) % 16);
        }
    }
}

// In the next frame.
static void await_first_split(void) {
    video_control = raster_enable | raster_from_vblank;
    raster_position = (lines_from_vblank_to_top + lines_per_split - 4) * clocks_per_line;
}

static void start_frame(u16 frame) {
    mask_interrupts();
    if (stress.splitting) {
        stress.splits = 0;
        video_control = raster_enable | raster_repeat;
        raster_position = lines_per_split * clocks_per_line;
    }
    // Quickly, to be done well before the first split.
    vram_step = 1;
    vram_address = vram_vertical;
    for (u16 sprite = 0; sprite < sprite_count; ++sprite) {
        vram_data = vertical_word(frame * (1 + sprite % 4), tiles_high);
    }
    vram_address = vram_horizontal;
    for (u16 sprite = 0; sprite < sprite_count; ++sprite) vram_data = (screen_left + sprite * 3) << 7;
    allow_interrupts();
}

// Ordinary compiled code, with loops, comparisons, multiplications and memory traffic: sorts some random
// numbers and sums them up. It breaks off when the frame ends, so that the next one starts on time.
static void work(u16 frame) {
    for (u16 count = 0; count < number_count && frame_count == frame; ++count) {
        const u16 number = next_random();
        u16 place = count;
        for (; place > 0 && stress.numbers[place - 1] > number; --place) {
            stress.numbers[place] = stress.numbers[place - 1];
        }
        stress.numbers[place] = number;
        stress.checksum = (stress.checksum << 5 | stress.checksum >> 27) + (u32)number * place;
    }
}

void on_raster_interrupt(void) {
    interrupt_acknowledge = acknowledge_raster;
    ++raster_count;
    if (!stress.splitting) return;
    move_sprites(sprite_count - 2, screen_left + 32 * stress.splits);
    // The next one is always on its way already.
    if (++stress.splits == split_count - 1) await_first_split();
}

void cartridge_main(void) {
    allow_interrupts();
    fill_video();
    start_on_cue(loading_frames, sound_every_channel);
    stress.splitting = has_raster_interrupt();
    if (stress.splitting) await_first_split();
    wait_for_vblank();
    for (;;) {
        const u16 frame = frame_count;
        start_frame(frame);
        while (frame_count == frame) work(frame);
    }
}
