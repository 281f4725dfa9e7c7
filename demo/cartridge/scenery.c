// A layer of 32 chained sprites is as wide as the board's range of positions, so it wraps around by itself
// and one write scrolls it. Where the board has raster interrupts, they shift the layers again every few
// lines below the shore, and the reflections sway.
#include "scenery.h"

#include "art.h"

typedef struct {
    const Picture* picture;
    u16 sprite;
    i16 top;
    u16 speed;  // in eighths of a pixel for each frame
    bool mirrored_in_lake;
} Layer;

enum { layer_count = 5 };

static const Layer layers[layer_count] = {
    {&sky_picture, 0, 0, 0, true},
    {&clouds_picture, 20, 56, 1, false},
    {&mountains_picture, 52, 86, 2, true},
    {&islands_picture, 84, 114, 8, true},
    {&reeds_picture, first_actor_sprite + actor_sprites, 176, 24, false},
};

enum { shore_line = 162, ripple_lines = 2, ripple_count = (screen_height - shore_line) / ripple_lines };

// Tile animations step every fifth frame.
enum { animation_speed = 4 << 8 };

static struct {
    u16 scroll[layer_count];  // in eighths of a pixel
    bool rippling;
    u16 ripple;  // how many have been made in this frame
} scenery;

i16 sine(u16 step) {
    static const i8 half_wave[16] = {0, 6, 12, 18, 23, 27, 30, 31, 32, 31, 30, 27, 23, 18, 12, 6};
    return step & 16 ? -half_wave[step & 15] : half_wave[step & 15];
}

static i16 layer_left(u16 index) {
    return -(scenery.scroll[index] / 8);
}

void scenery_load(void) {
    for (u16 index = 0; index < layer_count; ++index) {
        load_sprites(layers[index].sprite, layers[index].picture);
    }
}

// The next frame's first interrupt comes at the shore.
static void await_shore(void) {
    video_control = animation_speed | raster_enable | raster_from_vblank;
    raster_position = (lines_from_vblank_to_top + shore_line) * clocks_per_line;
}

void scenery_start(void) {
    scenery.rippling = has_raster_interrupt();
    video_control = animation_speed;
    if (scenery.rippling) await_shore();
}

void scenery_draw(void) {
    for (u16 index = 0; index < layer_count; ++index) {
        const Layer* layer = &layers[index];
        scenery.scroll[index] += layer->speed;
        place_sprites(layer->sprite, layer_left(index), layer->top, layer->picture->rows);
    }
    if (!scenery.rippling) return;

    // From the shore on, the interrupt repeats.
    scenery.ripple = 0;
    video_control = animation_speed | raster_enable | raster_repeat;
    raster_position = ripple_lines * clocks_per_line;
}

void on_raster_interrupt(void) {
    interrupt_acknowledge = acknowledge_raster;
    ++raster_count;
    if (!scenery.rippling) return;

    // The waves grow towards the near shore.
    const i16 height = 6 + scenery.ripple;
    const i16 sway = (i16)(sine(scenery.ripple * 3 - frame_count / 2) * height + 128) >> 8;
    for (u16 index = 0; index < layer_count; ++index) {
        if (!layers[index].mirrored_in_lake) continue;
        vram_address = vram_horizontal + layers[index].sprite;
        vram_data = (u16)(layer_left(index) + sway) << 7;
    }
    // The next one is always on its way already.
    if (++scenery.ripple == ripple_count - 1) await_shore();
}
