/*
 * Keeps one record per bank, shared by all CPUs, and passes a change of memory or handler on to
 * the CPUs' tables. A bank is either reserved by a map or taken for sparse RAM, and stays in use
 * until banks_reset. Either change also closes the opcode windows on the bank, since fetches there
 * would still use the old memory.
 */
#include "memory/banks.h"

#include "base/log.h"
#include "memory/cpu_data.h"
#include "memory/static_handlers.h"

namespace qova {
namespace {

struct BankInfo {
    std::span<u8> memory;
    bool in_use = false;
    int owner = no_cpu;    // of a bank that was taken for sparse RAM...
    u32 base_address = 0;  // ...and the address it was taken for
    u32 read_offset = 0;
    u32 write_offset = 0;
};

std::array<BankInfo, max_banks> bank_info;

BankInfo& info_of(int bank) {
    if (!is_bank(bank)) fatal_error("fatal: there is no bank %d\n", bank);
    return bank_info[bank - HANDLER_BANK1];
}

// The address that a redirected bank's new handler takes for its offset 0.
u32 origin_of(StaticHandler target, int bank, u32 BankInfo::*offset) {
    if (is_region_memory(target)) return 0;
    return info_of(is_bank(target) ? target : bank).*offset;
}

template <class Handler>
void redirect_bank(AccessTables<Handler> MemoryTableSet::*direction, int bank, u32 offset, Handler function) {
    for (MemoryCpuData& cpu : memory_cpu_data) {
        // Static handlers were turned into 8-bit functions, so CPUs with other buses are passed
        // over.
        if (cpu.bus.data_bits != 8) continue;
        HandlerTable<Handler>& handlers = (cpu.memory.*direction).handlers;
        handlers.set_function(bank, function);
        handlers.set_offset(bank, offset);
    }
    close_opcode_windows_on_bank(bank);
}

}  // namespace

void banks_reset() {
    bank_info = {};
}

void bank_reserve(int bank) {
    // The owner is left alone. For a free bank it stays `no_cpu`, so bank_for_sparse_ram passes it
    // by.
    info_of(bank).in_use = true;
}

StaticHandler bank_for_sparse_ram(int cpu, u32 start) {
    for (int number = HANDLER_BANK1; number <= HANDLER_BANK24; ++number) {
        BankInfo& info = info_of(number);
        // No bank is freed singly, so one taken earlier for this address is met before the first
        // free one, and a read and a write range at the same start share it.
        if (!info.in_use) info = {.in_use = true, .owner = cpu, .base_address = start};
        if (info.owner == cpu && info.base_address == start) return bank(number);
    }
    fatal_error("cpu #%d: ran out of banks for sparse memory regions!\n", cpu);
}

void bank_set_read_offset(int bank, u32 start) {
    info_of(bank).read_offset = start;
}

void bank_set_write_offset(int bank, u32 start) {
    info_of(bank).write_offset = start;
}

void memory_set_bank(int bank, std::span<u8> memory) {
    info_of(bank).memory = memory;
    for (MemoryCpuData& cpu : memory_cpu_data) cpu.set_memory(bank, memory);
    close_opcode_windows_on_bank(bank);
}

std::span<u8> bank_base(int bank) {
    return info_of(bank).memory;
}

void memory_set_bank_read_handler(int bank, u32 offset, ReadHandler handler) {
    const StaticHandler target = static_handler_of(handler);
    if (target != HANDLER_NONE) handler = static_read_handler8(target);
    const u32 origin = origin_of(target, bank, &BankInfo::read_offset);
    // The tables subtract this value from the address. For a bank entered at 0x8000, a function
    // and an offset of 0x100, it is 0x7f00, and a read at 0x8000 calls the function with 0x100.
    redirect_bank(&MemoryTableSet::read, bank, origin - offset, handler);
}

void memory_set_bank_write_handler(int bank, u32 offset, WriteHandler handler) {
    const StaticHandler target = static_handler_of(handler);
    if (target != HANDLER_NONE) handler = static_write_handler8(target);
    const u32 origin = origin_of(target, bank, &BankInfo::write_offset);
    redirect_bank(&MemoryTableSet::write, bank, origin - offset, handler);
}

}  // namespace qova
