// The vector code that draws a sprite's line, against its plain counterpart.
#include "drivers/neogeo/sprite_line.h"

#include <gtest/gtest.h>

#include <random>

namespace qova {
namespace {

// Draws 2000 random sprite lines with both routines, full and eight pixels wide, and compares the
// whole buffers, so a pixel written outside the line shows up too.
TEST(SpriteLine, VectorAndPlainCodeAgree) {
    std::mt19937_64 random(1);
    std::array<u16, 24> fast{};
    std::array<u16, 24> plain{};
    for (int round = 0; round < 2000; ++round) {
        // Combining two numbers leaves each bit set one time in four, which makes pen 0 common.
        const SpriteLine line = random() & random();
        const auto first_color = static_cast<u16>(random() % 256 * 16);
        neogeo_draw_sprite_line(&fast[round % 8], line, first_color);
        draw_sprite_line_plain(&plain[round % 8], line, first_color);
        neogeo_draw_sprite_line<8>(&fast[round % 16], ~line, first_color ^ 0x10);
        draw_sprite_line_plain<8>(&plain[round % 16], ~line, first_color ^ 0x10);
        ASSERT_EQ(fast, plain);
    }
}

}  // namespace
}  // namespace qova
