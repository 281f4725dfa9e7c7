#include "memory/memory_state.h"

#include <algorithm>
#include <set>

#include "base/bits.h"
#include "base/spans.h"
#include "base/text.h"
#include "machine/machine.h"
#include "memory/cpu_data.h"
#include "state/registry.h"

namespace qova {
namespace {

// The driver decides what a bank shows, and may change its mind at any time. So the registry is given a
// copy, which is exchanged with the bank's memory of the moment around each save and load.
struct SavedBank {
    size_t size = 0;
    int data_bits = 0;
    bool writable = false;
    std::vector<u8> copy;
};

std::array<SavedBank, max_banks + 1> saved_banks;  // by bank number

void register_words(const char* module, int instance, const std::string& name, std::span<u8> memory,
                    int data_bits) {
    if (data_bits == 8) {
        state_save_register_uint8(module, instance, name, memory);
    } else if (data_bits == 16) {
        state_save_register_uint16(module, instance, name, view_as<u16>(memory));
    } else {
        state_save_register_uint32(module, instance, name, view_as<u32>(memory));
    }
}

template <class Range>
const Range* range_at(AddressMap<Range> map, u32 address) {
    for (const Range& range : map) {
        if (address >= range.start && address <= range.end) return &range;
    }
    return nullptr;
}

bool is_ram(StaticHandler handler) {
    return handler == HANDLER_RAM || handler == HANDLER_RAMROM;
}

bool is_ram(const MemoryReadRange& range) {
    return is_ram(static_handler_of(range.handler));
}

// A function with a base variable keeps what is written to it there.
bool is_ram(const MemoryWriteRange& range) {
    const StaticHandler handler = static_handler_of(range.handler);
    return is_ram(handler) || (handler == HANDLER_NONE && range.base);
}

// How many addresses reach the region even where the maps leave them out.
u32 implicit_ram_size(const MemoryCpuData& cpu) {
    if (cpu.is_sparse()) return 0;
    return static_cast<u32>(std::min(cpu.region.size(), size_t{1} << cpu.bus.address_bits));
}

// RAM on either the read or the write side is enough.
bool is_ram_at(const MemoryCpuData& cpu, const DeclaredCpu& declared, u32 address) {
    const bool implicit = address < implicit_ram_size(cpu);
    const MemoryReadRange* read = range_at(declared.memory_read, address);
    const MemoryWriteRange* write = range_at(declared.memory_write, address);
    return (read ? is_ram(*read) : implicit) || (write ? is_ram(*write) : implicit);
}

// The answer can only change at the edge of a range, so one address speaks for all up to the next edge.
std::vector<AddressRange> find_ram_runs(const MemoryCpuData& cpu, const DeclaredCpu& declared) {
    std::set<u64> edges = {0, implicit_ram_size(cpu)};
    for (const auto& range : declared.memory_read) edges.insert({range.start, u64{range.end} + 1});
    for (const auto& range : declared.memory_write) edges.insert({range.start, u64{range.end} + 1});

    std::vector<AddressRange> runs;
    for (auto edge = edges.begin(); std::next(edge) != edges.end(); ++edge) {
        const AddressRange stretch = {static_cast<u32>(*edge), static_cast<u32>(*std::next(edge) - 1)};
        if (is_ram_at(cpu, declared, stretch.start)) runs.push_back(stretch);
    }
    return merge_touching(std::move(runs));
}

// A run that passes from the region into a RAM block takes an entry for each.
void memory_register_range(int cpu, AddressRange run) {
    for (u64 start = run.start; start <= run.end;) {
        std::span<u8> memory = memory_find_ram_base(cpu, static_cast<u32>(start));
        if (memory.empty()) return;
        memory = memory.first(std::min<u64>(memory.size(), run.end - start + 1));
        const std::string name =
            string_printf("%08x-%08x", static_cast<u32>(start), static_cast<u32>(start + memory.size() - 1));
        register_words("memory", cpu, name, memory, memory_cpu_data[cpu].bus.data_bits);
        start += memory.size();
    }
}

template <class Range>
void measure_banks(AddressMap<Range> map, int data_bits, bool writable) {
    for (const Range& range : map) {
        const StaticHandler handler = static_handler_of(range.handler);
        if (!is_bank(handler) || range.start > range.end) continue;
        SavedBank& saved = saved_banks[handler];
        saved.size = std::max(saved.size, size_t{range.end} - range.start + 1);
        saved.data_bits = data_bits;
        saved.writable |= writable;
    }
}

void copy_from_banks() {
    for (int bank = HANDLER_BANK1; bank <= HANDLER_BANK24; ++bank) {
        copy_what_fits(bank_base(bank), saved_banks[bank].copy);
    }
}

// Post-load functions run newest first, so by now the driver has set its banks again.
void copy_to_banks() {
    for (int bank = HANDLER_BANK1; bank <= HANDLER_BANK24; ++bank) {
        copy_what_fits(saved_banks[bank].copy, bank_base(bank));
    }
}

void register_banks() {
    for (int bank = HANDLER_BANK1; bank <= HANDLER_BANK24; ++bank) {
        SavedBank& saved = saved_banks[bank];
        if (!saved.writable) continue;
        saved.copy.resize(saved.size);
        register_words("bank", bank, "ram", saved.copy, saved.data_bits);
    }
    state_save_register_func_presave(copy_from_banks);
    state_save_register_func_postload(copy_to_banks);
}

}  // namespace

void memory_register_state() {
    for (int number = 0; number < std::ssize(memory_cpu_data); ++number) {
        const MemoryCpuData& cpu = memory_cpu_data[number];
        const DeclaredCpu& declared = Machine->machine_record->cpu[number];
        for (const AddressRange run : find_ram_runs(cpu, declared)) memory_register_range(number, run);
        measure_banks(declared.memory_read, cpu.bus.data_bits, false);
        measure_banks(declared.memory_write, cpu.bus.data_bits, true);
    }
    register_banks();
}

void memory_release_state() {
    saved_banks = {};
}

}  // namespace qova
