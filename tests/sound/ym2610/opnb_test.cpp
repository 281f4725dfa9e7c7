// The whole YM2610 under random register writes. The checksums were worked out with a separate, plain model
// of the chip, so they hold every table and register field in place while the sample loops are made faster.
// That model wrapped the vibrato of the highest notes at 32 bits; they moved once when it was taken in 64.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "sound/ym2610/lone_opnb.h"

namespace qova {
namespace {

constexpr int rom_blocks = 16;

// Any register, but mostly with a value that can be heard.
void write_at_random(LoneOpnb& opnb, std::mt19937& random) {
    const auto below = [&](u32 limit) { return static_cast<int>(random() % limit); };
    int reg = 0;
    int value = below(0x100);
    switch (below(6)) {
    case 0:
    case 1:
        reg = 0x30 + below(0x88);
        if (reg >> 4 == 4 && below(4) != 0) value /= 8;  // a total level
        reg += 0x100 * below(2);
        break;
    case 2: reg = below(2) ? 0x28 : 0x22 + below(6); break;
    case 3:
        reg = 0x100 + below(0x30);
        if (reg >= 0x110) value = reg & 8 ? 0 : value % rom_blocks;
        break;
    case 4:
        reg = 0x10 + below(13);
        if (reg >= 0x12 && reg <= 0x15) value = reg & 1 ? 0 : value % rom_blocks;
        if (reg == 0x1a) value |= 0x10;  // the rate
        break;
    case 5: reg = below(2) ? 0x10 : 0x100; break;
    }
    opnb.set(reg, value);
}

u32 checksum_of_random_play(int rate) {
    std::mt19937 random;
    std::vector<u8> rom(rom_blocks * 0x100);
    std::ranges::generate(rom, [&] { return static_cast<u8>(random()); });
    LoneOpnb opnb(rom, rate);

    u32 checksum = 0;
    const auto add = [&](int value) { checksum = checksum * 31 + value; };
    for (int burst = 0; burst < 4000; ++burst) {
        for (int write = 0; write < 8; ++write) write_at_random(opnb, random);
        const auto [left, right] = opnb.render(random() % 100);
        std::ranges::for_each(left, add);
        std::ranges::for_each(right, add);
        add(opnb.end_flags());
    }
    return checksum;
}

TEST(Opnb, RandomWritesSoundAsThePlainModelDoes) {
    EXPECT_EQ(checksum_of_random_play(44100), 0x1a05b5aau);
    EXPECT_EQ(checksum_of_random_play(11025), 0x2607e4b1u);
}

}  // namespace
}  // namespace qova
