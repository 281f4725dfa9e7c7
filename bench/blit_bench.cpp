// The cost of turning one frame of the board's screen into display pixels.
#include <benchmark/benchmark.h>

#include <numeric>

#include "host/blitter.h"

namespace qova {
namespace {

// Times perform_blit over one unchanging frame: bitmap, pens and picture are built once, before
// the loop. The effect is looked up by name in each pass, so that search is part of the measured
// time.
void display_blit(benchmark::State& state, Scale scale, const char* effect) {
    PixelBitmap bitmap(320, 256, 16);
    for (int y = 0; y < bitmap.height; ++y) {
        // The largest value is 255 * 13 + 319 = 3634, so each pixel is a valid index into the
        // 65536 pens.
        std::iota(bitmap.line<u16>(y), bitmap.line<u16>(y) + bitmap.width, y * 13);
    }
    const ClipRect visible = {8, 311, 16, 239};
    const std::vector<u32> pens(0x10000, 0x80c0ff);
    Picture picture({visible.width() * scale.x, visible.height() * scale.y}, xrgb8888);

    for (auto _ : state) {
        perform_blit({bitmap, visible, pens, picture, 0, 0, scale, false, *effect_find(effect)});
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(display_blit, plain_1x1, Scale{1, 1}, "none");
BENCHMARK_CAPTURE(display_blit, plain_3x3, Scale{3, 3}, "none");
BENCHMARK_CAPTURE(display_blit, scan75_2x2, Scale{2, 2}, "scan75");
BENCHMARK_CAPTURE(display_blit, rgb16_2x2, Scale{2, 2}, "rgb16");

}  // namespace
}  // namespace qova
