/*
 * Enters ranges of reads and writes into the look-up tables of one CPU. Each install function
 * passes its name and bus width to install, which stops the program on a mismatch and otherwise
 * calls the table_assign_range overload for its kind of range. The memory overloads first settle
 * whether RAM outside the region needs a bank, then fill the table, then point the bank at its
 * memory.
 */
#include "memory/assign_range.h"

#include "base/log.h"
#include "memory/banks.h"
#include "memory/cpu_data.h"

namespace qova {
namespace {

// A function or a bank counts its offsets from the start of its range. The others get the address itself.
template <class Handler>
void table_fill_range(AccessTables<Handler>& tables, u32 start, u32 end, const Handler& handler) {
    if (start > end) return;
    u8 number = static_handler_of(handler);
    // A function has no fixed number, so it claims one together with the start that its offsets
    // count from.
    if (number == HANDLER_NONE) number = tables.handlers.claim(handler, start);
    if (is_bank(number)) tables.handlers.set_offset(number, start);
    tables.lookup.fill_range(start, end, number);
}

ReadHandler with_rom_as_ram(const ReadHandler& handler) {
    return is_region_memory(static_handler_of(handler)) ? HANDLER_RAM : handler;
}

// HANDLER_RAM reaches only the region, so RAM that lies in a block of its own is given a bank. ROM stays with
// the region as long as it begins there, and sees what the driver patches into it.
bool needs_sparse_bank(const MemoryCpuData& cpu, StaticHandler handler, u32 start) {
    if (!is_region_memory(handler)) return false;
    // With a region of 0x10000 bytes, RAM or ROM at 0x20000 gets a bank. At 0x8000 ROM does not,
    // and RAM does only if `ram_blocks` contains that address.
    return start >= cpu.region.size() || (handler != HANDLER_ROM && cpu.ram_blocks.contains(start));
}

// Entering a bank into a memory map points it at the RAM found for the start, and whatever memory
// it had before is dropped.
void reset_bank(int cpu, int bank, u32 start) {
    bank_reserve(bank);
    memory_set_bank(bank, memory_find_ram_base(cpu, start));
}

template <class Range>
void install(const char* operation, int data_bits, int cpu, const Range& range) {
    const int cpu_data_bits = memory_cpu_data[cpu].bus.data_bits;
    // Both the CPU's bus and the handler's own width must match, since the bus code picks the
    // handler function by the width of its word.
    if (cpu_data_bits != data_bits || !handler_suits_bus(range.handler, data_bits)) {
        fatal_error("fatal: %s called on %d-bit cpu\n", operation, cpu_data_bits);
    }
    table_assign_range(cpu, range);
}

template <class Range>
std::span<u8> install_memory(const char* operation, int data_bits, int cpu, const Range& range) {
    install(operation, data_bits, cpu, range);
    return memory_find_ram_base(cpu, range.start);
}

}  // namespace

void table_assign_range(int cpu, const MemoryReadRange& range) {
    MemoryCpuData& data = memory_cpu_data[cpu];
    ReadHandler handler = with_rom_as_ram(range.handler);
    // The test takes the handler from the range, because `handler` no longer tells ROM from RAM.
    if (needs_sparse_bank(data, static_handler_of(range.handler), range.start)) {
        handler = bank_for_sparse_ram(cpu, range.start);
    }
    table_fill_range(data.memory.read, range.start, range.end, handler);

    if (const StaticHandler number = static_handler_of(handler); is_bank(number)) {
        bank_set_read_offset(number, range.start);
        reset_bank(cpu, number, range.start);
    }
    // Fetches inside the opcode window load from host memory without a look-up, and would go on
    // reading what the range has just replaced.
    close_opcode_window(cpu);
}

void table_assign_range(int cpu, const MemoryWriteRange& range) {
    MemoryCpuData& data = memory_cpu_data[cpu];
    WriteHandler handler = range.handler;
    // Only HANDLER_RAM is moved to a bank here. Another static handler goes into the write table
    // as it is.
    if (static_handler_of(handler) == HANDLER_RAM && needs_sparse_bank(data, HANDLER_RAM, range.start)) {
        handler = bank_for_sparse_ram(cpu, range.start);
    }
    table_fill_range(data.memory.write, range.start, range.end, handler);

    if (const StaticHandler number = static_handler_of(handler); is_bank(number)) {
        bank_set_write_offset(number, range.start);
        reset_bank(cpu, number, range.start);
    }

    // `end` is inclusive: 0x8000 to 0x87ff gives 0x800.
    const u32 length = range.end - range.start + 1;
    const std::span<u8> memory = data.ram_at(range.start);
    // The base is cut to the memory that exists from the start on, and is empty if there is none.
    // It is set whatever the handler, so a range with a function gets one too.
    range.base.assign(memory.first(std::min<size_t>(length, memory.size())));
    if (range.size) *range.size = length;
}

// Port ranges take no bank for sparse RAM, and a bank named here keeps the memory it has.
void table_assign_range(int cpu, const PortReadRange& range) {
    table_fill_range(memory_cpu_data[cpu].ports.read, range.start, range.end, with_rom_as_ram(range.handler));
}

void table_assign_range(int cpu, const PortWriteRange& range) {
    table_fill_range(memory_cpu_data[cpu].ports.write, range.start, range.end, range.handler);
}

// `__func__` is passed from here so that the error names the function that was called, not the
// shared helper.
std::span<u8> install_mem_read_handler(int cpu, u32 start, u32 end, ReadHandler handler) {
    return install_memory(__func__, 8, cpu, MemoryReadRange{start, end, handler});
}

std::span<u8> install_mem_read16_handler(int cpu, u32 start, u32 end, ReadHandler handler) {
    return install_memory(__func__, 16, cpu, MemoryReadRange{start, end, handler});
}

std::span<u8> install_mem_read32_handler(int cpu, u32 start, u32 end, ReadHandler handler) {
    return install_memory(__func__, 32, cpu, MemoryReadRange{start, end, handler});
}

std::span<u8> install_mem_write_handler(int cpu, u32 start, u32 end, WriteHandler handler) {
    return install_memory(__func__, 8, cpu, MemoryWriteRange{start, end, handler});
}

std::span<u8> install_mem_write16_handler(int cpu, u32 start, u32 end, WriteHandler handler) {
    return install_memory(__func__, 16, cpu, MemoryWriteRange{start, end, handler});
}

std::span<u8> install_mem_write32_handler(int cpu, u32 start, u32 end, WriteHandler handler) {
    return install_memory(__func__, 32, cpu, MemoryWriteRange{start, end, handler});
}

void install_port_read_handler(int cpu, u32 start, u32 end, ReadHandler handler) {
    install(__func__, 8, cpu, PortReadRange{start, end, handler});
}

void install_port_read16_handler(int cpu, u32 start, u32 end, ReadHandler handler) {
    install(__func__, 16, cpu, PortReadRange{start, end, handler});
}

void install_port_read32_handler(int cpu, u32 start, u32 end, ReadHandler handler) {
    install(__func__, 32, cpu, PortReadRange{start, end, handler});
}

void install_port_write_handler(int cpu, u32 start, u32 end, WriteHandler handler) {
    install(__func__, 8, cpu, PortWriteRange{start, end, handler});
}

void install_port_write16_handler(int cpu, u32 start, u32 end, WriteHandler handler) {
    install(__func__, 16, cpu, PortWriteRange{start, end, handler});
}

void install_port_write32_handler(int cpu, u32 start, u32 end, WriteHandler handler) {
    install(__func__, 32, cpu, PortWriteRange{start, end, handler});
}

}  // namespace qova
