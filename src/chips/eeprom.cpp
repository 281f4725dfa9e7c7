// The serial EEPROM collects bits until they match one of its commands.
#include "chips/eeprom.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "base/message.h"
#include "files/file.h"
#include "state/registry.h"

namespace qova {
namespace {

// Bounds the serial buffer. A 16-bit chip has at most 9 address bits, since 2 << 10 bytes exceeds
// the capacity, so the longest operand is 9 + 16 = 25 bits. That leaves 14 for the command and the
// leading bits that a '*' skips.
constexpr int max_command_bits = 39;
constexpr int max_address_bits = 10;
constexpr int busy_reads_after_reset = 5;

struct Eeprom {
    EepromConfig config;
    std::array<u8, eeprom_capacity> image{};
    int locked = false;

    int clock_line = LINE_CLEAR;
    int reset_line = LINE_CLEAR;
    int latch = 0;
    int reset_delay = 0;

    std::array<u8, max_command_bits + 1> serial_buffer{};  // '0's and '1's, then a zero
    int serial_count = 0;

    bool sending = false;
    int address = 0;
    int output_register = 0;
    int clock_count = 0;  // of the word that is being sent
};

Eeprom eeprom;

// The image

size_t word_bytes(const EepromConfig& config) {
    return config.data_bits == 16 ? 2 : 1;
}

// Empty until a chip is set up, because data_bits is still 0. The default chip uses 2 << 6 = 128
// bytes.
std::span<u8> image_in_use() {
    const EepromConfig& config = eeprom.config;
    return std::span(eeprom.image)
        .first(config.data_bits == 0 ? 0 : word_bytes(config) << config.address_bits);
}

int wrap_address(int address) {
    return static_cast<int>(bits(address, 0, eeprom.config.address_bits));
}

// Address 3 of a 16-bit chip is bytes 6 and 7, high byte first. The address must already be within
// address_bits; setup made sure that such an address stays inside the image.
void start_sending(int address) {
    const u8* word = &eeprom.image[address * word_bytes(eeprom.config)];
    eeprom.output_register = word_bytes(eeprom.config) == 2 ? load_be<u16>(word) : *word;
    eeprom.address = address;
    eeprom.clock_count = 0;
    eeprom.sending = true;
    error_log_printf("EEPROM read %04x from address %02x\n", eeprom.output_register, address);
}

void store_word(int address, int data) {
    if (eeprom.locked) return error_log_printf("Error: EEPROM is locked\n");
    u8* word = &eeprom.image[address * word_bytes(eeprom.config)];
    if (word_bytes(eeprom.config) == 2) {
        store_be<u16>(word, static_cast<u16>(data));
    } else {
        *word = static_cast<u8>(data);
    }
}

// Commands

std::string_view received_bits() {
    return {reinterpret_cast<const char*>(eeprom.serial_buffer.data()),
            static_cast<size_t>(eeprom.serial_count)};
}

// Each received bit must use up part of the pattern, except that "*1" lets zeros pass until the
// first 1. So "00110" matches "*110": two zeros are skipped, then 1, 1 and 0 are taken. A pattern
// with something left over is no match yet.
bool matches(std::string_view received, std::string_view pattern) {
    for (const char bit : received) {
        if (pattern.starts_with("*0") || pattern.starts_with("*1")) {
            if (bit == pattern[1]) pattern.remove_prefix(2);
        } else if (pattern.starts_with(bit) || pattern.starts_with('x') || pattern.starts_with('X')) {
            pattern.remove_prefix(1);
        } else {
            return false;
        }
    }
    return pattern.empty();
}

// When the bits so far are this command and then an operand of that length: the operand.
std::optional<u32> operand_of(std::string_view command, int operand_bits) {
    const std::string_view received = received_bits();
    // At least one bit must remain for the command. An empty pattern therefore never matches,
    // which is how a command that the chip lacks stays out of reach.
    if (eeprom.serial_count <= operand_bits) return std::nullopt;
    const size_t command_bits = received.size() - operand_bits;
    if (!matches(received.substr(0, command_bits), command)) return std::nullopt;

    u32 operand = 0;
    for (const char bit : received.substr(command_bits)) operand = operand << 1 | (bit == '1');
    return operand;
}

// False while the bits so far are no command.
bool run_command() {
    const EepromConfig& config = eeprom.config;
    // These conditions test whether an operand is present, not its value, so address 0 works like
    // any other.
    if (const auto address = operand_of(config.cmd_read, config.address_bits)) {
        start_sending(*address);
    } else if (const auto erased = operand_of(config.cmd_erase, config.address_bits)) {
        error_log_printf("EEPROM erase address %02x\n", *erased);
        store_word(*erased, 0);
    } else if (const auto operand = operand_of(config.cmd_write, config.address_bits + config.data_bits)) {
        // The address was sent first and so sits above the data: with 16 data bits, the operand
        // 0x51234 means address 5 and data 0x1234.
        const u32 target = *operand >> config.data_bits;
        const u32 data = bits(*operand, 0, config.data_bits);
        error_log_printf("EEPROM write %04x to address %02x\n", data, target);
        store_word(target, data);
    } else if (operand_of(config.cmd_lock, 0)) {
        error_log_printf("EEPROM lock\n");
        eeprom.locked = true;
    } else if (operand_of(config.cmd_unlock, 0)) {
        error_log_printf("EEPROM unlock\n");
        eeprom.locked = false;
    } else {
        return false;
    }
    return true;
}

// Ones follow the word.
void send_next_bit() {
    const EepromConfig& config = eeprom.config;
    if (eeprom.clock_count == config.data_bits && config.enable_multi_read) {
        // Loading the next word here and shifting it below in the same clock leaves no extra zero
        // between words. With 6 address bits, address 63 is followed by 0.
        start_sending(wrap_address(eeprom.address + 1));
    }
    eeprom.output_register = eeprom.output_register << 1 | 1;
    if (eeprom.clock_count < config.data_bits) ++eeprom.clock_count;
}

// Save states

void restore_after_load() {
    // The count is used as an index on the next line, so it must be brought into range first.
    if (eeprom.serial_count < 0 || eeprom.serial_count > max_command_bits) eeprom.serial_count = 0;
    eeprom.serial_buffer[eeprom.serial_count] = 0;
    eeprom.address = wrap_address(eeprom.address);
}

void register_state() {
    constexpr const char* module = "eeprom";
    // Registering only once is enough, since the registered variables belong to the one global
    // chip.
    if (state_registry().modules.contains(module)) return;  // a board may set its chip up at every reset

    state_save_register_uint8(module, 0, "data", eeprom.image);
    state_save_register_uint8(module, 0, "serial buffer", eeprom.serial_buffer);
    state_save_register_int(module, 0, "serial count", eeprom.serial_count);
    state_save_register_int(module, 0, "clock line", eeprom.clock_line);
    state_save_register_int(module, 0, "reset line", eeprom.reset_line);
    state_save_register_int(module, 0, "locked", eeprom.locked);
    state_save_register_int(module, 0, "latch", eeprom.latch);
    state_save_register_int(module, 0, "reset delay", eeprom.reset_delay);
    state_save_register_int(module, 0, "clock count", eeprom.clock_count);
    state_save_register_int(module, 0, "data bits", eeprom.output_register);
    state_save_register_int(module, 0, "address", eeprom.address);
    state_save_register_bool(module, 0, "sending", eeprom.sending);
    state_save_register_func_postload(restore_after_load);
}

}  // namespace

// The config's patterns are views, so their characters must outlive the chip's use. A refused
// config leaves the chip that was there before untouched.
void eeprom_setup(const EepromConfig& config) {
    if (config.address_bits > max_address_bits || config.data_bits > 16 ||
        word_bytes(config) << config.address_bits > eeprom_capacity) {
        return ui_show_message("EEPROM larger than eeprom allows");
    }
    // A chip with an unlock command starts locked. The reset line starts asserted, so clocks are
    // ignored until the board clears it.
    eeprom = {.config = config,
              .image = eeprom.image,
              .locked = !config.cmd_unlock.empty(),
              .clock_line = LINE_ASSERT,
              .reset_line = LINE_ASSERT};
    // The size comes from the config, so this has to follow the assignment above. Bytes beyond the
    // chip's size keep their contents.
    std::ranges::fill(image_in_use(), 0xff);
    register_state();
}

void eeprom_set_data_line(bool bit) {
    eeprom.latch = bit;
}

// A bit moves on the change from clear to asserted, or on every pulse. After a pulse the stored
// state is not clear, so a plain assert then needs a clear before it counts as an edge.
void eeprom_set_clock_line(LineState state) {
    const bool was_low = std::exchange(eeprom.clock_line, state) == LINE_CLEAR;
    const bool clocked = state == LINE_PULSE || (was_low && state != LINE_CLEAR);
    if (!clocked || eeprom.reset_line != LINE_CLEAR) return;

    if (eeprom.sending) {
        send_next_bit();
    } else {
        eeprom_write_bit(eeprom.latch);
    }
}

// Asserting the line drops a half-received command and is what ends a read; until then, clocks
// only shift out data.
void eeprom_set_reset_line(LineState state) {
    eeprom.reset_line = state;
    if (state == LINE_CLEAR) return;
    if (eeprom.serial_count > 0) error_log_printf("EEPROM reset, buffer = %s\n", received_bits().data());
    eeprom.serial_count = 0;
    eeprom.sending = false;
    eeprom.reset_delay = busy_reads_after_reset;
}

bool eeprom_read_bit() {
    // Looks one place above the word, so a zero comes out before the first clock. For the 16-bit
    // word 0x8001, bit 16 is 0 at first; one clock makes the register 0x10003, and the word's top
    // bit appears there.
    if (eeprom.sending) return bit(eeprom.output_register, eeprom.config.data_bits);
    // The busy time is counted in reads: after a reset the next five return false, and later ones
    // true.
    if (eeprom.reset_delay <= 0) return true;
    --eeprom.reset_delay;
    return false;
}

// Tries the commands after every bit, so one runs as soon as its last bit arrives. Once the buffer
// is full, further bits are dropped until a reset empties it.
void eeprom_write_bit(bool bit) {
    if (eeprom.serial_count >= max_command_bits) {
        return error_log_printf("error: EEPROM serial buffer overflow\n");
    }
    eeprom.serial_buffer[eeprom.serial_count++] = bit ? '1' : '0';
    eeprom.serial_buffer[eeprom.serial_count] = 0;
    if (run_command()) eeprom.serial_count = 0;
}

std::span<u8, eeprom_capacity> eeprom_contents() {
    return eeprom.image;
}

// Call this after eeprom_setup, which would otherwise blank the data again. Anything past the
// capacity is ignored.
void eeprom_set_data(std::span<const u8> data) {
    std::copy_n(data.begin(), std::min(data.size(), eeprom_capacity), eeprom.image.begin());
}

void eeprom_load(FakeFileHandle& file) {
    osd_file_read(file, image_in_use());
}

void eeprom_save(FakeFileHandle& file) {
    osd_file_write(file, image_in_use());
}

// The file must not be null when writing. When reading, setup comes first because it gives the
// image its size; without a file, the chip stays filled with 0xff.
void eeprom_nvram_handler(FakeFileHandle* file, bool write) {
    if (write) return eeprom_save(*file);
    eeprom_setup(eeprom_default_config);
    if (file) eeprom_load(*file);
}

}  // namespace qova
