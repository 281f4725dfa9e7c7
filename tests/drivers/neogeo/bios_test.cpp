// The patches of the system ROM, on images of the two layouts that the driver knows and on others.
#include "drivers/neogeo/bios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/bits.h"
#include "machine/regions.h"
#include "support/log_capture.h"

namespace qova {
namespace {

using Bytes = std::vector<u8>;

struct Word {
    u32 offset;
    u16 value;
};

constexpr u32 bios_size = 0x20000;
// This is the 68000's JSR with a 16-bit displacement from the PC. In the tables below 0x4e71 is
// NOP and 0x4ef9 is JMP to a 32-bit address.
constexpr u16 jsr_relative = 0x4eba;

// The region holds the 68000's words in host order.
void put(Bytes& image, std::initializer_list<Word> words) {
    for (const Word& word : words) store(&image[word.offset], word.value);
}

// The call at this offset is what tells the layouts apart, and the rest of the image can stay
// blank.
Bytes blank_with_call_at(u32 offset) {
    Bytes image(bios_size);
    put(image, {{offset, jsr_relative}, {offset + 2, 0x0100}});
    return image;
}

class Bios : public testing::Test {
protected:
    // The region outlives the fixture object unless it is released, and the next test allocates it
    // anew.
    ~Bios() override { release_memory_region(REGION_USER1); }

    // What the region holds after init.
    std::span<u8> load(const Bytes& image) {
        EXPECT_TRUE(alloc_memory_region(REGION_USER1, static_cast<u32>(image.size()), 0));
        std::ranges::copy(image, get_memory_region(REGION_USER1).begin());
        alternate = neogeo_bios_init();
        // This is the live region and not a copy, so a test sees later changes of the settings
        // through the same span.
        return get_memory_region(REGION_USER1);
    }

    static Bytes as_bytes(std::span<const u8> region) { return {region.begin(), region.end()}; }

    bool alternate = false;
};

TEST_F(Bios, StandardLayoutLosesItsSelfTestsAndTakesBothSettings) {
    Bytes expected = blank_with_call_at(0x11b00);
    const std::span<u8> region = load(expected);
    EXPECT_FALSE(alternate);
    // Each call is two words long and takes two NOPs. The three words from 0x11b16 make JMP
    // $00C11B6A.
    put(expected, {{0x11b00, 0x4e71},
                   {0x11b02, 0x4e71},
                   {0x11b16, 0x4ef9},
                   {0x11b18, 0x00c1},
                   {0x11b1a, 0x1b6a},
                   {0x11c14, 0x4e71},
                   {0x11c16, 0x4e71},
                   {0x11c1c, 0x4e71},
                   {0x11c1e, 0x4e71},
                   {0x11c62, 0x4e71},
                   {0x11c64, 0x4e71}});
    EXPECT_EQ(as_bytes(region), expected);

    neogeo_bios_set_territory(2);
    neogeo_bios_set_boot(true);
    // The territory is stored with its top bit set, 0x8000 | 2. The boot setting swaps only the
    // low word of the jump, which then goes to $00C1500A.
    put(expected, {{0x400, 0x8002}, {0x11b1a, 0x500a}});
    EXPECT_EQ(as_bytes(region), expected);
    neogeo_bios_set_boot(false);
    put(expected, {{0x11b1a, 0x1b6a}});
    EXPECT_EQ(as_bytes(region), expected);
}

TEST_F(Bios, AlternateLayoutKeepsItsBootJump) {
    Bytes expected = blank_with_call_at(0x10c2a);
    const std::span<u8> region = load(expected);
    EXPECT_TRUE(alternate);
    neogeo_bios_set_territory(1);
    neogeo_bios_set_boot(true);
    // Every patch lies 0xed6 below its place in the standard layout, for example 0x11b16 - 0xed6 =
    // 0x10c40, and so does the jump's target: 0x1b6a - 0xed6 = 0x0c94. That target stays although
    // the boot setting is on.
    put(expected, {{0x10c2a, 0x4e71},
                   {0x10c2c, 0x4e71},
                   {0x10c40, 0x4ef9},
                   {0x10c42, 0x00c1},
                   {0x10c44, 0x0c94},
                   {0x10d3e, 0x4e71},
                   {0x10d40, 0x4e71},
                   {0x10d46, 0x4e71},
                   {0x10d48, 0x4e71},
                   {0x10d8c, 0x4e71},
                   {0x10d8e, 0x4e71},
                   {0x400, 0x8001}});
    EXPECT_EQ(as_bytes(region), expected);
}

TEST_F(Bios, ImageOfNeitherLayoutIsLeftAsGiven) {
    Bytes noise(bios_size);
    std::mt19937 random(7);
    std::ranges::generate(noise, [&] { return static_cast<u8>(random()); });
    Bytes absolute_call = blank_with_call_at(0x11b00);
    // Only the opcode differs from the known call: 0x4eb9 is JSR to an absolute address.
    put(absolute_call, {{0x11b00, 0x4eb9}});
    // The call at 0x11b00 is still inside, but the patches from 0x11c14 on would fall past the end
    // of the region.
    Bytes cut_short = blank_with_call_at(0x11b00);
    cut_short.resize(0x11c00);

    for (const auto& [name, image] : {std::pair{"noise", noise},
                                      {"blank", Bytes(bios_size)},
                                      {"another call in place of the first patched one", absolute_call},
                                      {"cut short", cut_short}}) {
        LogCapture log;
        const std::span<u8> region = load(image);
        EXPECT_FALSE(alternate) << name;
        neogeo_bios_set_territory(1);
        neogeo_bios_set_boot(true);
        neogeo_bios_set_boot(false);
        EXPECT_EQ(as_bytes(region), image) << name;
        const std::string logged = log.text();
        // The one line has to cover init and all three settings calls, so the settings must stay
        // silent on an image that was not recognised.
        EXPECT_EQ(std::ranges::count(logged, '\n'), 1) << name << ": " << logged;
        EXPECT_NE(logged.find("territory and boot settings do not apply"), logged.npos) << name;
        // The next image needs a region of its own size, so this one goes before load allocates
        // again.
        release_memory_region(REGION_USER1);
    }
}

}  // namespace
}  // namespace qova
