// The one-CPU machine that the 68000-family cores are tested on.
#include "support/m68k_machine.h"

#include "base/bits.h"
#include "machine/regions.h"
#include "support/temp_directory.h"

namespace qova {

namespace {

constexpr MemoryReadRange read_map[] = {{0, M68kMachine::memory_size - 1, HANDLER_RAM}};
constexpr MemoryWriteRange write_map[] = {{0, M68kMachine::memory_size - 1, HANDLER_RAM}};

}  // namespace

// The board, the region and the core must all be in place before start(). Pushing CPU 0 as the
// context afterwards makes it the one that direct calls to the core act on, until the destructor
// pops it.
M68kMachine::M68kMachine(const CpuInterface& core) : core_(core) {
    machine_.board.cpu[0] = {
        .cpu_type = core.type,
        .cpu_clock = 12'000'000,
        .memory_read = {read_map, 24},
        .memory_write = {write_map, 24},
    };
    memory_ = machine_.add_region(REGION_CPU1, memory_size);
    machine_.use_core(core);
    machine_.start();
    cpu_push_context(0);
}

M68kMachine::~M68kMachine() {
    cpu_pop_context();
}

void M68kMachine::install_vectors() {
    put_long(0, stack_top);
    put_long(4, code_start);
    // Vectors 0 and 1 hold the stack pointer and program counter for a reset, so exceptions begin
    // at 2, whose entry at address 8 points to 0x4020.
    for (u32 vector = 2; vector < 256; ++vector) put_long(4 * vector, handler_of(vector));
}

bool M68kMachine::load_image(const std::string& path) {
    u32 address = 0;
    for (const u8 byte : read_file(path)) put_byte(address++, byte);
    reset();
    // An empty result from read_file gives false, though the CPU has been reset all the same.
    return address != 0;
}

void M68kMachine::load_code(const std::vector<u16>& words) {
    install_vectors();
    put_words(code_start, words);
    // The reset reads the vectors, so they must be written by now.
    reset();
    // Supervisor mode, with the interrupt mask at 7. The loop below stops short of A7, which keeps
    // the stack_top that the reset loaded.
    set_reg(M68K_SR, 0x2700);
    for (int regnum = M68K_D0; regnum < M68K_A7; ++regnum) set_reg(regnum, 0);
}

void M68kMachine::fill_at_random(std::mt19937& random) {
    for (size_t offset = 0; offset < memory_.size(); offset += 4) store<u32>(&memory_[offset], random());
}

void M68kMachine::restart_at_random(std::mt19937& random) {
    // Mostly even, or the first exception would be the end of nearly every run.
    for (u32 vector = 0; vector < 48; ++vector) {
        // About one vector in sixteen keeps its lowest bit; the others lose it, as 0x1235 becomes
        // 0x1234.
        put_long(4 * vector, random() & (random() % 16 == 0 ? ~0u : ~1u));
    }
    reset();
    // SR goes before A7, because its supervisor bit selects the stack pointer that A7 stands for.
    set_reg(M68K_SR, random());
    for (int regnum = M68K_D0; regnum <= M68K_A7; ++regnum) set_reg(regnum, random());
    set_irq_line(static_cast<int>(random() % 8));
}

void M68kMachine::put_words(u32 address, const std::vector<u16>& words) {
    for (const u16 word : words) {
        // High byte first, as the CPU reads it: 0x4e71 is stored as 0x4e, then 0x71.
        put_byte(address++, static_cast<u8>(word >> 8));
        put_byte(address++, static_cast<u8>(word));
    }
}

void M68kMachine::put_long(u32 address, u32 value) {
    put_words(address, {static_cast<u16>(value >> 16), static_cast<u16>(value)});
}

}  // namespace qova
