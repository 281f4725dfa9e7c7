// One frame of the Neo-Geo's sprite generator at its limit: 96 sprites on each of the 224 lines.
#include <benchmark/benchmark.h>

#include <numeric>
#include <random>

#include "drivers/neogeo/sprites.h"

namespace qova {
namespace {

// The argument is the horizontal shrink; 15 is the full width.
void sprites_frame(benchmark::State& state) {
    constexpr int tile_count = 4096;
    std::mt19937 random(1);
    std::vector<u8> tiles(tile_count * 128);
    for (u8& pixels : tiles) pixels = static_cast<u8>(random() & random());
    const std::vector<u32> pen_usage(tile_count, 0xffff);
    std::array<u8, neogeo_zoom_rom_size> zoom_rom;
    std::iota(zoom_rom.begin(), zoom_rom.end(), u8{0});

    std::array<u16, neogeo_vram_words> vram{};
    for (int sprite = 0; sprite < 96; ++sprite) {
        for (int slot = 0; slot < 32; ++slot) {
            vram[64 * sprite + 2 * slot] = random() % tile_count;
            vram[64 * sprite + 2 * slot + 1] = random() & 0xff03;
        }
        vram[0x8000 + sprite] = static_cast<u16>(state.range(0) << 8 | 0xff);
        vram[0x8200 + sprite] = static_cast<u16>(sprite << 7 | 32);
        vram[0x8400 + sprite] = static_cast<u16>(3 * sprite << 7);
    }

    PixelBitmap colors(320, 256, 16);
    for (auto _ : state) {
        draw_sprites(colors, {vram, tiles, pen_usage, zoom_rom, 0}, 16, 239);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(sprites_frame)->Arg(15)->Arg(11)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qova
