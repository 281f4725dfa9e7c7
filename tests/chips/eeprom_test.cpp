// The serial EEPROM through its three wires.
#include "chips/eeprom.h"

#include <gtest/gtest.h>

#include "state/registry.h"
#include "support/posted_message.h"
#include "support/saved_state.h"

namespace qova {
namespace {

// Blanks are for the reader.
void send(std::string_view bits) {
    for (const char bit : bits) {
        if (bit == ' ') continue;
        eeprom_set_clock_line(LINE_CLEAR);
        // The data line is set while the clock is low, since the bit is taken as the clock rises.
        eeprom_set_data_line(bit == '1');
        eeprom_set_clock_line(LINE_ASSERT);
        // Raising a clock that is already high must not take the bit twice.
        eeprom_set_clock_line(LINE_ASSERT);
    }
}

void command(std::string_view bits) {
    // A pulse on the reset line drops whatever was under way, so each command starts afresh.
    eeprom_set_reset_line(LINE_ASSERT);
    eeprom_set_reset_line(LINE_CLEAR);
    send(bits);
}

u32 receive(int bits) {
    u32 value = 0;
    while (bits-- > 0) {
        // The clock comes before the read, so a bit already on the line is not part of the value.
        // The highest bit arrives first.
        eeprom_set_clock_line(LINE_PULSE);
        value = value << 1 | eeprom_read_bit();
    }
    return value;
}

constexpr auto unlock = "1 00 11 0101";
constexpr auto lock = "1 00 00 1111";
// The zeros in front come before the start bit and have to be ignored.
constexpr auto read_word_3 = "00 1 10 000011";
constexpr auto write_word_3 = "1 01 000011 0001 0010 0011 0100";

class Eeprom : public testing::Test {
protected:
    // Without a file, the chip starts out with all its bits set.
    Eeprom() { eeprom_nvram_handler(nullptr, false); }
    ~Eeprom() override { state_save_reset(); }
};

TEST_F(Eeprom, WritesAndErasesOnlyWhileUnlocked) {
    const struct {
        const char* first;
        const char* second;
        u32 word;
    } steps[] = {
        {"", write_word_3, 0xffff},
        {unlock, write_word_3, 0x1234},
        {lock, "1 11 000011", 0x1234},
        {unlock, "1 11 000011", 0},
    };
    // The steps build on each other: the erase refused in the third leaves the 0x1234 of the
    // second.
    for (const auto& [first, second, word] : steps) {
        command(first);
        command(second);
        command(read_word_3);
        EXPECT_FALSE(eeprom_read_bit());
        // A zero bit precedes the word, and ones follow its sixteen bits: 0x1234 is read as
        // 0x1234F.
        EXPECT_EQ(receive(20), word << 4 | 0xf);
    }
}

TEST_F(Eeprom, IsBusyAfterAResetAndDeafDuringOne) {
    eeprom_set_reset_line(LINE_ASSERT);
    send(read_word_3);
    // The command sent during the reset brings no word, just five busy zeros and then ones.
    EXPECT_EQ(receive(7), 0b0000011);

    command(std::string(50, '0') + read_word_3);  // overflows the buffer
    EXPECT_EQ(receive(7), 0b0000011);
}

TEST_F(Eeprom, AByteWideChipReadsOnRoundItsEnd) {
    eeprom_setup({.address_bits = 2, .data_bits = 8, .cmd_read = "1X0", .enable_multi_read = true});
    eeprom_set_data(Bytes{0x11, 0x22, 0x33, 0x44});
    // The X in the command takes either bit. Address 2 gives 0x33 and 0x44, then reading goes on
    // at address 0.
    command("110 10");
    EXPECT_EQ(receive(32), 0x33441122);
}

TEST_F(Eeprom, AnOversizedChipIsRefusedAndLeavesTheOldOne) {
    // 1024 words of 16 bits are 2048 bytes.
    eeprom_setup({.address_bits = 10, .data_bits = 16, .cmd_read = "1"});
    EXPECT_EQ(posted_message(), "EEPROM larger than eeprom allows");
    command(read_word_3);
    EXPECT_EQ(receive(16), 0xffff);
}

TEST_F(Eeprom, TheNvramFileHoldsTheWordsHighByteFirst) {
    const TempDirectory directory;
    command(unlock);
    command(write_word_3);
    FileHandle file = osd_fopen("game", "", FileKind::nvram, FileMode::write);
    eeprom_nvram_handler(file.get(), true);
    ASSERT_TRUE(osd_file_close(std::move(file)));

    Bytes expected(128, 0xff);
    expected[6] = 0x12;
    expected[7] = 0x34;
    EXPECT_EQ(read_file("nvram/game.nv"), expected);

    // The file ends halfway through word 3, so the low byte keeps its 0xff.
    eeprom_nvram_handler(open_memory_file({1, 2, 3, 4, 5, 6, 7}).get(), false);
    command(read_word_3);
    EXPECT_EQ(receive(16), 0x07ff);
}

TEST_F(Eeprom, AStateGoesOnInMidWordAndADamagedOneDoesNoHarm) {
    command(unlock);
    command(write_word_3);
    command(read_word_3);
    EXPECT_EQ(receive(8), 0x12);
    Bytes state = save_machine_state();

    // Clears the transfer, so the second half of the word can come from nowhere but the state.
    eeprom_setup(eeprom_default_config);
    ASSERT_TRUE(load_machine_state(state));
    EXPECT_EQ(receive(8), 0x34);

    // As integers, these fillings make positions that are far too large, far below zero, or -1.
    for (const u8 filling : {0x7f, 0x80, 0xff}) {
        std::fill(state.begin() + state_header_size, state.end(), filling);
        ASSERT_TRUE(load_machine_state(state));
        // Sent before the next reset, while the damaged position is still in use.
        eeprom_write_bit(true);
        command(read_word_3);
        EXPECT_EQ(receive(16), filling * 0x101);
    }
}

}  // namespace
}  // namespace qova
