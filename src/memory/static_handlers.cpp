/*
 * Supplies the functions that run when an access reaches a static handler number. Each is a
 * template over the bus word and takes an offset in words and a mask whose set bits are left
 * untouched; as_reader and as_writer turn it into the form that the handler tables hold.
 * memory_init_static_handlers fills a CPU's tables for its bus width, while the two lookups at the
 * end hand out single 8-bit functions by number. The RAM, ROM and unmapped handlers work on
 * active_memory, so they serve whichever CPU is active at the time of the access.
 */
#include "memory/static_handlers.h"

#include <string>
#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"

namespace qova {
namespace {

// Every handler is written once, in the form of the wide buses. These give it the form of its own width.

template <class Word, Word (*handler)(u32, Word)>
constexpr auto as_reader() {
    // The 8-bit form has no mask parameter, so the wrapper passes 0, meaning that the whole byte
    // is accessed. The handler is a template argument, which leaves the lambda without captures
    // and lets it become a plain function pointer.
    if constexpr (sizeof(Word) == 1) {
        return ReadHandler8{[](u32 offset) { return handler(offset, 0); }};
    } else {
        return handler;
    }
}

template <class Word, void (*handler)(u32, Word, Word)>
constexpr auto as_writer() {
    if constexpr (sizeof(Word) == 1) {
        return WriteHandler8{[](u32 offset, u8 data) { handler(offset, data, 0); }};
    } else {
        return handler;
    }
}

template <class Word>
constexpr const char* word_name = sizeof(Word) == 1   ? "byte"
                                  : sizeof(Word) == 2 ? "word"
                                                      : "dword";

// These handlers have an offset of 0 in their tables, so what they are given is the address in bus words.
template <class Word>
u32 address_of(u32 offset) {
    // On a 16-bit bus, offset 80h is address 100h.
    return offset * sizeof(Word);
}

template <class Word>
std::string hex(Word value) {
    // The width follows from the type, two digits to a byte: a u16 of 1F prints as 001F.
    return string_printf("%0*X", static_cast<int>(2 * sizeof(Word)), value);
}

// The log shows the bits that an access touches.
template <class Word>
std::string mask_text(Word mem_mask) {
    // The complement of a u16 is an int, and without the cast hex would print it with eight
    // digits. A mask of FF00 gives " & 00FF".
    return sizeof(Word) == 1 ? "" : " & " + hex(static_cast<Word>(~mem_mask));
}

template <class Word>
void log_read(const char* what, u32 offset, Word mem_mask) {
    // Leaves before any text is formatted, since this runs on each logged access.
    if (!error_log_enabled()) return;
    log_for_active_cpu(string_printf("%s%s read from %08X%s", what, word_name<Word>, address_of<Word>(offset),
                                     mask_text(mem_mask).c_str()));
}

template <class Word>
void log_write(const char* what, const char* target, u32 offset, Word data, Word mem_mask) {
    if (!error_log_enabled()) return;
    log_for_active_cpu(string_printf("%s%s write to %s%08X = %s%s", what, word_name<Word>, target,
                                     address_of<Word>(offset), hex(data).c_str(),
                                     mask_text(mem_mask).c_str()));
}

// Reads, combines and writes back, so that the bits set in the mask keep their old value: 1234
// written with 00AB under mask FF00 becomes 12AB. The offset is in bytes.
template <class Word>
void merge_into(std::span<u8> memory, u32 offset, Word data, Word mem_mask) {
    Word word = load_within<Word>(memory, offset);
    combine_data(word, data, mem_mask);
    store_within(memory, offset, word);
}

template <class Word>
Word ram_read(u32 offset, Word) {
    // ram_at already gives the memory from the address on, so the load is at 0.
    return load_within<Word>(active_memory->ram_at(address_of<Word>(offset)), 0);
}

template <class Word>
void ram_write(u32 offset, Word data, Word mem_mask) {
    merge_into(active_memory->ram_at(address_of<Word>(offset)), 0, data, mem_mask);
}

template <class Word>
void rom_write(u32 offset, Word data, Word mem_mask) {
    log_write("", sizeof(Word) == 1 ? "ROM " : "", offset, data, mem_mask);
}

// Writes twice because data reads and opcode fetches come from different memory here. If the image
// were left out, the CPU would go on executing the old code after changing it.
template <class Word>
void ramrom_write(u32 offset, Word data, Word mem_mask) {
    ram_write(offset, data, mem_mask);
    merge_into(active_memory->opcode_image, address_of<Word>(offset), data, mem_mask);
}

template <class Word>
Word nop_read(u32, Word) {
    return 0;
}

template <class Word>
void nop_write(u32, Word, Word) {}

// In a small address space, whatever the maps leave out still reaches the CPU's region.

template <class Word>
Word unmapped_mem_read(u32 offset, Word mem_mask) {
    log_read("unmapped memory ", offset, mem_mask);
    // A sparse space answers 0; otherwise the access is logged and then served like RAM.
    return active_memory->is_sparse() ? 0 : ram_read(offset, mem_mask);
}

template <class Word>
void unmapped_mem_write(u32 offset, Word data, Word mem_mask) {
    log_write("unmapped memory ", "", offset, data, mem_mask);
    if (!active_memory->is_sparse()) ram_write(offset, data, mem_mask);
}

template <class Word>
Word unmapped_port_read(u32 offset, Word mem_mask) {
    log_read("unmapped port ", offset, mem_mask);
    return 0;
}

template <class Word>
void unmapped_port_write(u32 offset, Word data, Word mem_mask) {
    log_write("unmapped port ", "", offset, data, mem_mask);
}

// The no-op, ROM and RAMROM rows are the same for memory and ports. The unmapped rows differ,
// because an unmapped port has no region to fall back on.
template <class Word>
void set_functions(MemoryCpuData& cpu) {
    for (MemoryTableSet* set : {&cpu.memory, &cpu.ports}) {
        set->read.handlers.set_function(HANDLER_NOP, as_reader<Word, nop_read<Word>>());
        set->write.handlers.set_function(HANDLER_NOP, as_writer<Word, nop_write<Word>>());
        set->write.handlers.set_function(HANDLER_ROM, as_writer<Word, rom_write<Word>>());
        set->write.handlers.set_function(HANDLER_RAMROM, as_writer<Word, ramrom_write<Word>>());
    }
    cpu.memory.read.handlers.set_function(HANDLER_UNMAPPED, as_reader<Word, unmapped_mem_read<Word>>());
    cpu.memory.write.handlers.set_function(HANDLER_UNMAPPED, as_writer<Word, unmapped_mem_write<Word>>());
    cpu.ports.read.handlers.set_function(HANDLER_UNMAPPED, as_reader<Word, unmapped_port_read<Word>>());
    cpu.ports.write.handlers.set_function(HANDLER_UNMAPPED, as_writer<Word, unmapped_port_write<Word>>());
}

// A handler is given only an offset, so the bank number has to be part of the function itself, one
// instance per bank. The base is looked up at each access, and a bank that is switched needs no
// new handler.
template <int number>
u8 bank_read8(u32 offset) {
    return load_within<u8>(bank_base(number), offset);
}

template <int number>
void bank_write8(u32 offset, u8 data) {
    store_within(bank_base(number), offset, data);
}

struct BankFunctions {
    ReadHandler8 read;
    WriteHandler8 write;
};

// Expands to one pair per bank, in order: index 0 is HANDLER_BANK1, index 5 is HANDLER_BANK1 + 5.
// The lookups below subtract HANDLER_BANK1 to get back to the index, so the bank numbers must stay
// consecutive.
template <int... index>
constexpr std::array<BankFunctions, max_banks> make_bank_functions(std::integer_sequence<int, index...>) {
    return {{{bank_read8<HANDLER_BANK1 + index>, bank_write8<HANDLER_BANK1 + index>}...}};
}

constexpr auto bank_functions = make_bank_functions(std::make_integer_sequence<int, max_banks>());

}  // namespace

// HANDLER_RAM is given the region as memory here, and set_functions gives it no function. A bus
// that is neither 8 nor 16 bits wide gets the 32-bit set.
void memory_init_static_handlers(MemoryCpuData& cpu) {
    cpu.set_memory(HANDLER_RAM, cpu.region);
    switch (cpu.bus.data_bits) {
    case 8: return set_functions<u8>(cpu);
    case 16: return set_functions<u16>(cpu);
    default: return set_functions<u32>(cpu);
    }
}

// Region memory shares a single read function, whereas the write lookup has to tell RAM, ROM and
// RAMROM apart. A number that matches no case is treated as unmapped in both.
ReadHandler8 static_read_handler8(StaticHandler number) {
    if (is_bank(number)) return bank_functions[number - HANDLER_BANK1].read;
    if (is_region_memory(number)) return as_reader<u8, ram_read<u8>>();
    if (number == HANDLER_NOP) return as_reader<u8, nop_read<u8>>();
    return as_reader<u8, unmapped_mem_read<u8>>();
}

WriteHandler8 static_write_handler8(StaticHandler number) {
    if (is_bank(number)) return bank_functions[number - HANDLER_BANK1].write;
    switch (number) {
    case HANDLER_RAM: return as_writer<u8, ram_write<u8>>();
    case HANDLER_ROM: return as_writer<u8, rom_write<u8>>();
    case HANDLER_RAMROM: return as_writer<u8, ramrom_write<u8>>();
    case HANDLER_NOP: return as_writer<u8, nop_write<u8>>();
    default: return as_writer<u8, unmapped_mem_write<u8>>();
    }
}

// Reads the program counter through active_memory, so a CPU's memory must be active when this is
// called.
void log_for_active_cpu(const std::string& text) {
    error_log_printf("cpu #%d (PC=%08X): %s\n", active_cpu, active_memory->bus.program_counter(),
                     text.c_str());
}

}  // namespace qova
