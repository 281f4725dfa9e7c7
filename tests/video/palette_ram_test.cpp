// The ways in which boards keep their colours in RAM.
#include "video/palette_ram.h"

#include "support/posted_message.h"
#include "video/video_machine.h"

namespace qova {
namespace {

// Points the global palette RAM at arrays of the fixture, zeroed anew for each test. A handler
// stores its data there and derives the colour from the stored bytes, so a test can check both the
// RAM and the resulting palette entry.
class PaletteRam : public testing::Test {
protected:
    PaletteRam() {
        palette_ram = bytes;
        palette_ram_2 = other_bytes;
        palette_ram16 = words;
    }

    VideoMachine machine;
    std::array<u8, 8> bytes{};
    std::array<u8, 8> other_bytes{};
    std::array<u16, 8> words{};
};

TEST_F(PaletteRam, SingleBytes) {
    // Three-bit guns add 33, 71 and 151 for their bits, so 0x51 in b2g3r3 has red 1 = 33, green 2
    // = 71 and a two-bit blue 1 = 71. The red of b3g3r2 goes in steps of 85 instead. In i2b2g2r2
    // the intensity leaves a gun of 0 dark. The last handler takes the low two bits of 0x86 as
    // bits shared by all guns: blue 2, green 0 and red 1 become 10, 2 and 6, times 17.
    const std::tuple<WriteHandler8, u8, Rgb> cases[] = {
        {palette_ram8_write_b2g3r3, 0xff, {255, 255, 222}}, {palette_ram8_write_b2g3r3, 0x51, {33, 71, 71}},
        {palette_ram8_write_r3g3b2, 0x86, {151, 33, 151}},  {palette_ram8_write_b3g3r2, 0x32, {170, 151, 33}},
        {palette_ram8_write_i2b2g2r2, 0x61, {85, 0, 153}},  {palette_ram8_write_b2g2r4, 0x86, {102, 34, 170}},
    };
    for (const auto& [write, data, color] : cases) {
        write(5, data);
        EXPECT_EQ(palette_get_color(5), color) << int{data};
        EXPECT_EQ(palette_ram_read8(5), data);
    }
}

TEST_F(PaletteRam, PairsOfBytes) {
    // The bytes are 0x12 and 0x34.
    const std::pair<WriteHandler8, Rgb> cases[] = {
        {palette_ram8_pair_write_g4r4_x4b4, {0x22, 0x11, 0x44}},
        {palette_ram8_pair_write_x4b4_g4r4, {0x44, 0x33, 0x22}},
        {palette_ram8_pair_write_r4g4_x4b4, {0x11, 0x22, 0x44}},
        {palette_ram8_pair_write_x4b4_r4g4, {0x33, 0x44, 0x22}},
        {palette_ram8_pair_write_g4b4_x4r4, {0x44, 0x11, 0x22}},
        {palette_ram8_pair_write_x4r4_g4b4, {0x22, 0x33, 0x44}},
        {palette_ram8_pair_write_r4g4_b4x4, {0x11, 0x22, 0x33}},
        {palette_ram8_pair_write_b4g4_r4x4, {0x33, 0x22, 0x11}},
        {palette_ram8_word_be_write_x1b5g5r5, {165, 140, 33}},
        {palette_ram8_word_le_write_x1b5g5r5, {148, 0, 107}},
        {palette_ram8_word_le_write_x1r5g5b5, {107, 0, 148}},
        {palette_ram8_word_le_write_r5g5b5x1, {49, 132, 74}},
    };
    for (const auto& [write, color] : cases) {
        // Two bytes make one colour, so offsets 6 and 7 both belong to colour 3.
        write(6, 0x12);
        write(7, 0x34);
        EXPECT_EQ(palette_get_color(3), color);
    }
}

TEST_F(PaletteRam, BytesInTwoChips) {
    const std::tuple<WriteHandler8, WriteHandler8, Rgb> cases[] = {
        {palette_ram8_split_write_g4r4_x4b4, palette_ram8_split2_write_g4r4_x4b4, {0x22, 0x11, 0x44}},
        {palette_ram8_split_write_r4g4_x4b4, palette_ram8_split2_write_r4g4_x4b4, {0x11, 0x22, 0x44}},
        {palette_ram8_split_write_b4g4_x4r4, palette_ram8_split2_write_b4g4_x4r4, {0x44, 0x22, 0x11}},
        {palette_ram8_split_write_b4x4_r4g4, palette_ram8_split2_write_b4x4_r4g4, {0x33, 0x44, 0x11}},
        {palette_ram8_split_write_r4x4_b4g4, palette_ram8_split2_write_r4x4_b4g4, {0x11, 0x44, 0x33}},
    };
    for (const auto& [write, write_other, color] : cases) {
        // Each chip holds one byte of a colour, so here the offset is the colour number itself.
        write(3, 0x12);
        write_other(3, 0x34);
        EXPECT_EQ(palette_get_color(3), color);
        // Writing the first chip again must fetch the other byte from the second chip. Without
        // this step a first handler that ignored its partner would pass.
        write(3, 0x12);
        EXPECT_EQ(palette_get_color(3), color);
    }
}

TEST_F(PaletteRam, WordsWrittenAByteAtATime) {
    // The word is 0x1234.
    const std::tuple<WriteHandler16, Rgb, bool> cases[] = {
        {palette_ram16_write_x4b4g4r4, {0x44, 0x33, 0x22}, false},
        {palette_ram16_write_x4r4g4b4, {0x22, 0x33, 0x44}, false},
        {palette_ram16_write_r4g4b4x4, {0x11, 0x22, 0x33}, false},
        {palette_ram16_write_b4g4r4x4, {0x33, 0x22, 0x11}, false},
        {palette_ram16_write_x1b5g5r5, {165, 140, 33}, false},
        {palette_ram16_write_x1r5g5b5, {33, 140, 165}, false},
        {palette_ram16_write_x1g5r5b5, {140, 33, 165}, false},
        {palette_ram16_write_r5g5b5x1, {16, 66, 214}, false},
        {palette_ram16_write_r4g4b4rgbx, {16, 41, 49}, false},
        {palette_ram16_write_i4r4g4b4, {6, 9, 12}, true},
        {palette_ram16_write_r4g4b4i4, {6, 12, 18}, true},
    };
    for (const auto& [write, color, warns] : cases) {
        // Bits set in the mask keep their old value, so this stores the high byte alone and the
        // next line the low one. The 0xff filler would show in the colour if the mask were
        // ignored.
        write(2, 0x12ff, 0x00ff);
        write(2, 0xff34, 0xff00);
        EXPECT_EQ(palette_get_color(2), color);
        EXPECT_EQ(posted_message(), warns ? "driver should use VIDEO_NEEDS_6BITS_PER_GUN flag" : "");
    }
}

TEST_F(PaletteRam, PairsOfWords) {
    machine.board.video_attributes |= VIDEO_NEEDS_6BITS_PER_GUN;
    // The second word of the pair comes first, so the colour is complete only if the later write
    // to word 6 also reads word 7. Red is the low byte of word 6; a mask of 0 writes the whole
    // word.
    palette_ram16_write_x8r8_g8b8(7, 0x5678, 0);
    palette_ram16_write_x8r8_g8b8(6, 0x1234, 0);
    EXPECT_EQ(palette_get_color(3), (Rgb{0x34, 0x56, 0x78}));
    EXPECT_EQ(posted_message(), "");
}

}  // namespace
}  // namespace qova
