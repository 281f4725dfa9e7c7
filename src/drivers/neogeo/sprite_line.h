// One line of a sprite tile: its 16 pixels in a 64-bit word, four bits each, the leftmost lowest.
#pragma once

#include <array>

#include "base/bits.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qova {

using SpriteLine = u64;

constexpr int sprite_width = 16;

// Which pixels of a line are left at each horizontal shrink, from the left.
constexpr const char* neogeo_zoom_x_table[16] = {
    "........#.......",  // 0
    "....#...#.......",  // 1
    "....#...#...#...",  // 2
    "..#.#...#...#...",  // 3
    "..#.#...#...#.#.",  // 4
    "..#.#.#.#...#.#.",  // 5
    "..#.#.#.#.#.#.#.",  // 6
    "#.#.#.#.#.#.#.#.",  // 7
    "#.#.#.#.###.#.#.",  // 8
    "#.###.#.###.#.#.",  // 9
    "#.###.#.###.#.##",  // 10
    "#.###.#####.#.##",  // 11
    "#.###.#####.####",  // 12
    "#####.#####.####",  // 13
    "#####.##########",  // 14
    "################",  // 15
};

constexpr SpriteLine mirrored(SpriteLine line) {
    constexpr SpriteLine even_pixels = 0x0f0f'0f0f'0f0f'0f0f;
    line = byte_swap(line);
    return (line & even_pixels) << 4 | (line >> 4 & even_pixels);
}

// Drops the pixels that a shrink leaves out and closes the gaps, so that the line ends in clear pixels. Each
// pixel has to move left by the number dropped before it; all of them get there in four steps, of 1, 2, 4
// and 8 places, without running into each other. The distances of two kept pixels differ by the pixels
// dropped between them, fewer than the places between them, and the low bits of the distances, which are
// the moves made so far, never differ by more than that: no step brings one pixel onto or past another.
class LineShrinker {
public:
    constexpr explicit LineShrinker(int zoom_x) {
        int dropped = 0;
        for (int x = 0; x < sprite_width; ++x) {
            if (neogeo_zoom_x_table[zoom_x][x] == '#') {
                plan_move(x, dropped);
            } else {
                ++dropped;
            }
        }
    }

    constexpr SpriteLine operator()(SpriteLine line) const {
        return move<3>(move<2>(move<1>(move<0>(line & kept_))));
    }

private:
    static constexpr SpriteLine pixel_mask(int x) { return SpriteLine{0xf} << (4 * x); }

    constexpr void plan_move(int x, int distance) {
        kept_ |= pixel_mask(x);
        for (int step = 0; step < 4; ++step) {
            if (!bit(distance, step)) continue;
            moving_[step] |= pixel_mask(x);
            x -= 1 << step;
        }
    }

    template <int step>
    constexpr SpriteLine move(SpriteLine line) const {
        const SpriteLine moving = line & moving_[step];
        return (line ^ moving) | moving >> (4 << step);
    }

    SpriteLine kept_ = 0;
    std::array<SpriteLine, 4> moving_{};
};

// Lays a line, or its left half, over as many colour numbers. A pixel p other than 0 becomes `first_color` +
// p.
template <int width = sprite_width>
void draw_sprite_line_plain(u16* colors, SpriteLine line, u16 first_color) {
    for (int x = 0; x < width; ++x, line >>= 4) {
        const u16 pixel = line & 0xf;
        const u16 clear = pixel == 0 ? 0xffff : 0;
        colors[x] = (colors[x] & clear) | ((first_color | pixel) & ~clear);
    }
}

#ifdef __SSE2__

template <int width = sprite_width>
[[gnu::always_inline]] inline void neogeo_draw_sprite_line(u16* colors, SpriteLine line, u16 first_color) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i base = _mm_set1_epi16(static_cast<i16>(first_color));
    const auto draw_eight = [&](u16* at, __m128i pixels) {
        // A clear pixel adds nothing, so it is enough to put what lies behind it in the place of the base.
        const __m128i clear = _mm_cmpeq_epi16(pixels, zero);
        const __m128i exchange = _mm_and_si128(_mm_xor_si128(load<__m128i>(at), base), clear);
        store(at, _mm_xor_si128(_mm_or_si128(pixels, base), exchange));
    };
    const __m128i pairs = _mm_set_epi64x(0, static_cast<i64>(line));
    const __m128i bytes =
        _mm_and_si128(_mm_unpacklo_epi8(pairs, _mm_srli_epi64(pairs, 4)), _mm_set1_epi8(0x0f));
    draw_eight(colors, _mm_unpacklo_epi8(bytes, zero));
    if constexpr (width == sprite_width) draw_eight(colors + 8, _mm_unpackhi_epi8(bytes, zero));
}

#else

template <int width = sprite_width>
void neogeo_draw_sprite_line(u16* colors, SpriteLine line, u16 first_color) {
    draw_sprite_line_plain<width>(colors, line, first_color);
}

#endif

}  // namespace qova
