// A three-wire serial EEPROM. The CPU clocks in a command bit by bit, and clocks out the answer.
#pragma once

#include <span>
#include <string_view>

#include "cpu/cpuintrf.h"

namespace qova {

struct FakeFileHandle;

constexpr size_t eeprom_capacity = 1024;

// Commands are bit patterns: '0' and '1' stand for themselves, 'x' for any bit, and '*' for any number of
// bits that differ from the one after it. An empty pattern is a command that the chip does not have.
struct EepromConfig {
    int address_bits = 0;
    int data_bits = 0;           // 8 or 16
    std::string_view cmd_read;   // then the address
    std::string_view cmd_write;  // then the address and the data
    std::string_view cmd_erase;  // then the address
    std::string_view cmd_lock;
    std::string_view cmd_unlock;
    bool enable_multi_read = false;  // a read goes on with the next address
};

inline constexpr EepromConfig eeprom_default_config = {
    .address_bits = 6,
    .data_bits = 16,
    .cmd_read = "*110",
    .cmd_write = "*101",
    .cmd_erase = "*111",
    .cmd_lock = "*10000xxxx",
    .cmd_unlock = "*10011xxxx",
};

// Blanks the chip and registers it for save states. One that would exceed the capacity is refused.
void eeprom_setup(const EepromConfig& config);

void eeprom_set_data_line(bool bit);
void eeprom_set_clock_line(LineState state);
void eeprom_set_reset_line(LineState state);
bool eeprom_read_bit();

// What a clock does while the chip listens: takes one more bit of a command.
void eeprom_write_bit(bool bit);

// The whole image, whether or not the board has the chip. A word's high byte comes first.
std::span<u8, eeprom_capacity> eeprom_contents();
void eeprom_set_data(std::span<const u8> data);

void eeprom_load(FakeFileHandle& file);
void eeprom_save(FakeFileHandle& file);

// The NVRAM handler of a board with the default chip.
void eeprom_nvram_handler(FakeFileHandle* file, bool write);

}  // namespace qova
