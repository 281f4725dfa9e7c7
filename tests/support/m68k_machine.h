// One 68000-family CPU with RAM at all of its 24-bit addresses, for tests that run a few instructions or a
// small program on either core. The CPU is the active one for as long as the machine lives.
#pragma once

#include <random>
#include <span>
#include <string>
#include <vector>

#include "cpu/cpuintrf.h"
#include "cpu/m68k/debug_view.h"
#include "support/bare_machine.h"

namespace qova {

class M68kMachine {
public:
    static constexpr u32 memory_size = 0x1000000;
    static constexpr u32 stack_top = 0x8000;
    static constexpr u32 code_start = 0x1000;

    // Where install_vectors() sends each exception.
    static constexpr u32 handler_of(u32 vector) { return 0x4000 + 0x10 * vector; }

    explicit M68kMachine(const CpuInterface& core);
    ~M68kMachine();

    // Points the reset vectors at `stack_top` and `code_start`, and every other one at its handler_of().
    void install_vectors();

    // Puts a file at address 0 and resets the CPU through the vectors in it.
    [[nodiscard]] bool load_image(const std::string& path);

    // Puts words at `code_start` and resets the CPU, whose registers are then zero.
    void load_code(const std::vector<u16>& words);

    // For running noise as code: any memory; then any vectors, registers, mode and pending interrupt.
    void fill_at_random(std::mt19937& random);
    void restart_at_random(std::mt19937& random);

    void reset(const void* param = nullptr) { core_.reset(param); }

    // Both give the cycles used.
    int step() { return run(0); }
    int run(int cycles) { return cpunum_execute(0, cycles); }

    void set_irq_line(int line, bool asserted = true) { core_.set_irq_line(line, asserted); }

    u32 reg(int regnum) const { return core_.get_reg(regnum); }
    void set_reg(int regnum, u32 value) { core_.set_reg(regnum, value); }
    u32 pc() const { return reg(M68K_PC); }
    u32 sp() const { return reg(M68K_A7); }

    u8 byte_at(u32 address) const { return core_.read_byte(address); }
    u32 word_at(u32 address) const { return byte_at(address) << 8 | byte_at(address + 1); }
    u32 long_at(u32 address) const { return word_at(address) << 16 | word_at(address + 2); }
    void put_byte(u32 address, u8 value) { core_.write_byte(address, value); }
    void put_words(u32 address, const std::vector<u16>& words);
    void put_long(u32 address, u32 value);

    // In the host's byte order.
    std::span<u8> memory() const { return memory_; }

private:
    const CpuInterface& core_;
    BareMachine machine_;
    std::span<u8> memory_;
};

}  // namespace qova
