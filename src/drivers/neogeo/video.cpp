// The layers are first put together as colour numbers, upright. That keeps depths and orientations out of
// their loops, and each pixel is turned into a pen only once, however many sprites cover it.
#include "drivers/neogeo/video.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "drivers/neogeo/board.h"
#include "drivers/neogeo/fix_layer.h"
#include "drivers/neogeo/palette_ram.h"
#include "drivers/neogeo/sprites.h"
#include "machine/machine.h"
#include "machine/regions.h"
#include "state/registry.h"
#include "video/copy_bitmap.h"
#include "video/pixels.h"

namespace qova {
namespace {

constexpr u16 background_color = neogeo_colors - 1;

struct VideoState {
    std::array<u16, neogeo_vram_words> neogeo_vram;
    u16 neogeo_vram_address;
    u16 neogeo_vram_modulo;
    bool fix_from_board;
    int neogeo_next_refresh_line;
    std::unique_ptr<PixelBitmap> colors;

    // The raster machines' picture. It is kept apart from the screen, so that it can be shown again under a
    // menu while the game is paused.
    std::unique_ptr<PixelBitmap> bands;
} video;

void fill_background(PixelBitmap& colors, const ClipRect& clip) {
    const std::span<u16> first_row(colors.line<u16>(clip.min_y), colors.width);
    std::ranges::fill(first_row, background_color);
    for (int y = clip.min_y + 1; y <= clip.max_y; ++y) {
        std::memcpy(colors.line<u16>(y), first_row.data(), first_row.size_bytes());
    }
}

SpriteScene sprite_scene() {
    return {.vram = video.neogeo_vram,
            .tiles = get_memory_region(REGION_GFX2),
            .pen_usage = Machine->gfx[sprite_gfx]->pen_usage,
            .zoom_rom = get_memory_region(REGION_GFX3).first<neogeo_zoom_rom_size>(),
            .animation_counter = neogeo_auto_animation_counter};
}

// The board's fix ROM follows the cartridge's in their region.
FixScene fix_scene() {
    const std::span<const u8> roms = get_memory_region(REGION_GFX1);
    return {.vram = video.neogeo_vram,
            .rom = roms.subspan(video.fix_from_board ? neogeo_fix_rom_size : 0).first<neogeo_fix_rom_size>(),
            .pen_usage = Machine->gfx[video.fix_from_board ? board_fix_gfx : cartridge_fix_gfx]->pen_usage};
}

// Where a pixel of the game's picture lies in a bitmap, which may be turned or flipped.
template <class Pixel>
Pixel* pixel_at(PixelBitmap& bitmap, int x, int y) {
    const ClipRect place = oriented({x, x, y, y}, Machine->orientation, bitmap.width, bitmap.height);
    return bitmap.line<Pixel>(place.min_y) + place.min_x;
}

template <class Pixel>
void show_colors(PixelBitmap& bitmap, const ClipRect& clip) {
    const std::ptrdiff_t step = pixel_at<Pixel>(bitmap, 1, 0) - pixel_at<Pixel>(bitmap, 0, 0);
    const u32* const pens = Machine->pens.data();
    const bool pens_are_colors = bitmap.depth == 16;  // on an indexed screen
    for (int y = clip.min_y; y <= clip.max_y; ++y) {
        const std::span<const u16> row(video.colors->line<u16>(y) + clip.min_x, clip.width());
        Pixel* pixel = pixel_at<Pixel>(bitmap, clip.min_x, y);
        if (pens_are_colors && step == 1) {
            std::memcpy(pixel, row.data(), row.size_bytes());
            continue;
        }
#pragma GCC unroll 8
        for (const u16 color : row) {
            *pixel = static_cast<Pixel>(pens[color]);
            pixel += step;
        }
    }
}

void neogeo_screenrefresh(PixelBitmap& bitmap, const ClipRect& clip) {
    neogeo_palette_refresh();
    fill_background(*video.colors, clip);
    draw_sprites(*video.colors, sprite_scene(), clip.min_y, clip.max_y);
    draw_fix_layer(*video.colors, fix_scene(), clip.min_y, clip.max_y);
    with_pixel_type(bitmap, [&]<class Pixel>(Pixel) { show_colors<Pixel>(bitmap, clip); });
}

void draw_band_marker(PixelBitmap& bitmap, const ClipRect& band) {
    const u32 white = Machine->ui_font->colortable[1];
    for (int x = band.min_x; x <= band.max_x; ++x) {
        if (x & 8) pixel_put_fn(bitmap, x, band.max_y, white);
    }
}

}  // namespace

bool neogeo_vh_start() {
    const GraphicsElement* sprites = Machine->gfx[sprite_gfx].get();
    if (!sprites || sprites->pen_usage.empty()) return false;
    if (get_memory_region_length(REGION_GFX1) < 2 * neogeo_fix_rom_size) return false;
    if (get_memory_region_length(REGION_GFX3) < neogeo_zoom_rom_size) return false;

    const MachineRecord& board = *Machine->machine_record;
    video = {.neogeo_vram_modulo = 1,
             .colors = std::make_unique<PixelBitmap>(board.screen_width, board.screen_height, 16),
             .bands = alloc_screen_bitmap(board.screen_width, board.screen_height)};
    neogeo_auto_animation_counter = 0;
    neogeo_palette_start();

    state_save_register_uint16(neogeo_state, 0, "vram", video.neogeo_vram);
    state_save_register_uint16(neogeo_state, 0, "vram address", video.neogeo_vram_address);
    state_save_register_uint16(neogeo_state, 0, "vram modulo", video.neogeo_vram_modulo);
    state_save_register_bool(neogeo_state, 0, "fix source", video.fix_from_board);
    state_save_register_int(neogeo_state, 0, "next band", video.neogeo_next_refresh_line);
    state_save_register_uint32(neogeo_state, 0, "animation counter", neogeo_auto_animation_counter);
    return true;
}

void neogeo_vh_stop() {
    video.colors.reset();
    video.bands.reset();
}

void neogeo_vh_update(PixelBitmap& bitmap, bool /*full_refresh*/) {
    neogeo_screenrefresh(bitmap, Machine->visible_area);
}

void neogeo_vh_update_raster(PixelBitmap& bitmap, bool /*full_refresh*/) {
    copybitmap(bitmap, *video.bands, false, false, 0, 0, &Machine->visible_area, PEN_MODE_OPAQUE, 0);
}

void neogeo_partial_refresh(int scanline, bool marked) {
    // The beam is back above the last band, so a new frame has begun.
    if (scanline < video.neogeo_next_refresh_line) video.neogeo_next_refresh_line = 0;

    ClipRect band = Machine->visible_area;
    band.min_y = std::max(band.min_y, video.neogeo_next_refresh_line);
    band.max_y = std::min(band.max_y, scanline);
    if (!band.empty()) {
        neogeo_screenrefresh(*video.bands, band);
        if (marked) draw_band_marker(*video.bands, band);
    }
    video.neogeo_next_refresh_line = scanline + 1;
}

void neogeo_vram_address_write(u32 /*offset*/, u16 data, u16 mem_mask) {
    combine_data(video.neogeo_vram_address, data, mem_mask);
}

u16 neogeo_vram_data_read(u32 /*offset*/, u16 /*mem_mask*/) {
    return video.neogeo_vram[video.neogeo_vram_address];
}

void neogeo_vram_data_write(u32 /*offset*/, u16 data, u16 mem_mask) {
    u16& address = video.neogeo_vram_address;
    combine_data(video.neogeo_vram[address], data, mem_mask);
    // The top bit selects one of two RAMs, and the step does not carry into it.
    address = (address & 0x8000) | ((address + video.neogeo_vram_modulo) & 0x7fff);
}

u16 neogeo_vram_modulo_read(u32 /*offset*/, u16 /*mem_mask*/) {
    return video.neogeo_vram_modulo;
}

void neogeo_vram_modulo_write(u32 /*offset*/, u16 data, u16 mem_mask) {
    combine_data(video.neogeo_vram_modulo, data, mem_mask);
}

void neogeo_fix_board_write(u32 /*offset*/, u16 /*data*/, u16 /*mem_mask*/) {
    video.fix_from_board = true;
}

void neogeo_fix_cartridge_write(u32 /*offset*/, u16 /*data*/, u16 /*mem_mask*/) {
    video.fix_from_board = false;
}

}  // namespace qova
