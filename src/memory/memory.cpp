/*
 * Builds and tears down the memory tables of the running machine's CPUs. Initialisation starts
 * with a release and checks the maps of the CPUs, then makes a record for each with unmapped
 * tables and its RAM blocks, and only after that enters the map ranges and registers state for
 * saving. One record at a time is active: switching CPUs exchanges the shared opcode window with
 * the one parked in the record. The records live in one vector, into which `active_memory` points.
 */
#include "memory/memory.h"

#include <cstdio>

#include "machine/machine.h"
#include "memory/assign_range.h"
#include "memory/banks.h"
#include "memory/cpu_data.h"
#include "memory/memory_state.h"
#include "memory/static_handlers.h"

namespace qova {

std::vector<MemoryCpuData> memory_cpu_data;
MemoryCpuData* active_memory = nullptr;

namespace {

// How a message names a map: its direction and its space, with the width code in the low bits.
constexpr u32 MAP_DIR_READ = 0x40000000;
constexpr u32 MAP_DIR_WRITE = 0x80000000;
constexpr u32 MAP_TYPE_MEMORY = 0x10000000;
constexpr u32 MAP_TYPE_PORT = 0x20000000;

template <class Range>
bool check_map(int cpu, int data_bits, AddressMap<Range> map, u32 kind) {
    for (const Range& range : map) {
        if (!handler_suits_bus(range.handler, data_bits)) {
            std::printf("cpu #%d uses wrong data width %s handlers! (width = %d, memory = %08x)\n", cpu,
                        kind & MAP_TYPE_PORT ? "port" : "memory", data_bits,
                        kind | static_cast<u32>(range.handler.index()));
            return false;
        }
    }
    return true;
}

// Rejects widths other than 8, 16 and 32 before looking at a map, and stops at the first handler
// that does not suit, so a failure prints one message.
bool check_maps(int cpu, int data_bits, const DeclaredCpu& declared) {
    if (data_bits != 8 && data_bits != 16 && data_bits != 32) {
        std::printf("cpu #%d has invalid memory width!\n", cpu);
        return false;
    }
    return check_map(cpu, data_bits, declared.memory_read, MAP_TYPE_MEMORY | MAP_DIR_READ) &&
           check_map(cpu, data_bits, declared.memory_write, MAP_TYPE_MEMORY | MAP_DIR_WRITE) &&
           check_map(cpu, data_bits, declared.port_read, MAP_TYPE_PORT | MAP_DIR_READ) &&
           check_map(cpu, data_bits, declared.port_write, MAP_TYPE_PORT | MAP_DIR_WRITE);
}

template <class Range>
void reserve_banks(AddressMap<Range> map) {
    for (const Range& range : map) {
        const StaticHandler handler = static_handler_of(range.handler);
        if (is_bank(handler)) bank_reserve(handler);
    }
}

// A sparse space has memory behind its functions too, for the driver that installs RAM there later.
bool needs_memory(const MemoryCpuData& cpu, StaticHandler handler) {
    return is_bank(handler) || is_region_memory(handler) || (cpu.is_sparse() && handler != HANDLER_NOP);
}

void memory_build_ram_blocks(MemoryCpuData& cpu, const DeclaredCpu& declared) {
    const u32 last_address = address_mask_of(cpu.bus.address_bits);
    std::vector<AddressRange> ranges;
    for (const MemoryReadRange& range : declared.memory_read) {
        if (needs_memory(cpu, static_handler_of(range.handler))) {
            ranges.push_back({range.start, std::min(range.end, last_address)});
        }
    }
    for (const MemoryWriteRange& range : declared.memory_write) {
        // A write range with a base variable gets memory whatever its handler is, in a small space
        // too.
        if (range.base || needs_memory(cpu, static_handler_of(range.handler))) {
            ranges.push_back({range.start, std::min(range.end, last_address)});
        }
    }
    cpu.ram_blocks = RamBlocks(std::move(ranges), cpu.region);
}

void memory_init_table_set(MemoryTableSet& set, int data_bits, int address_bits) {
    const LookupGeometry geometry = LookupGeometry::of_bus(data_bits, address_bits);
    set.address_mask = address_mask_of(address_bits);
    set.read.lookup = LookupTable(geometry);
    set.write.lookup = LookupTable(geometry);
}

// The bus and the region have to be in place before the RAM blocks are built, because that step
// reads the address width, asks `is_sparse()` and hands the region on.
void init_cpu_data(int number, const CpuBus& bus, const DeclaredCpu& declared) {
    MemoryCpuData& cpu = memory_cpu_data[number];
    cpu.bus = bus;
    cpu.region = get_memory_region(REGION_CPU1 + number);
    cpu.opcode_image = cpu.region;
    memory_init_table_set(cpu.memory, bus.data_bits, bus.address_bits);
    memory_init_table_set(cpu.ports, bus.data_bits, port_address_bits);
    // The port tables still span 16 bits; with a bus mask of 0xff, port 0x1234 is looked up as
    // 0x34.
    cpu.ports.address_mask &= bus.port_address_mask;
    memory_init_static_handlers(cpu);
    memory_build_ram_blocks(cpu, declared);
    reserve_banks(declared.memory_read);
    reserve_banks(declared.memory_write);
}

// Backwards, so that the earlier of two overlapping ranges wins.
template <class Range>
void populate_map(int cpu, MemoryTableSet& set, AddressMap<Range> map) {
    // Both directions share this mask, so a narrower map on either side narrows both: a 20-bit map
    // on a 24-bit bus leaves 0xfffff. A map that gives 0 bits changes nothing.
    set.address_mask &= address_mask_of(map.address_bits());
    for (auto range = map.rbegin(); range != map.rend(); ++range) table_assign_range(cpu, *range);
}

void populate_maps(int number, const DeclaredCpu& declared) {
    MemoryCpuData& cpu = memory_cpu_data[number];
    populate_map(number, cpu.memory, declared.memory_read);
    populate_map(number, cpu.memory, declared.memory_write);
    populate_map(number, cpu.ports, declared.port_read);
    populate_map(number, cpu.ports, declared.port_write);
}

}  // namespace

bool memory_init(std::span<const CpuBus> buses) {
    memory_release();
    const auto& declared = Machine->machine_record->cpu;
    const int count = static_cast<int>(buses.size());
    // The maps of all CPUs are checked before anything is built, so a failure leaves the memory
    // system released.
    for (int cpu = 0; cpu < count; ++cpu) {
        if (!check_maps(cpu, buses[cpu].data_bits, declared[cpu])) return false;
    }

    // Every bank that a map names is reserved before the first is taken for sparse RAM.
    memory_cpu_data.resize(buses.size());
    for (int cpu = 0; cpu < count; ++cpu) init_cpu_data(cpu, buses[cpu], declared[cpu]);
    for (int cpu = 0; cpu < count; ++cpu) populate_maps(cpu, declared[cpu]);
    memory_register_state();
    return true;
}

void memory_release() {
    // This points into `memory_cpu_data`, so it must not outlive the records cleared below.
    active_memory = nullptr;
    opcode_window = {};
    memory_cpu_data.clear();
    banks_reset();
    memory_release_state();
    encrypted_range_start = {};
    encrypted_range_end = {};
}

void memory_set_active_cpu(int cpu) {
    MemoryCpuData& next = memory_cpu_data[cpu];
    if (active_memory == &next) return;
    // While a CPU is active its live window is the shared one, and its `parked_window` may be out
    // of date until it is stored here.
    if (active_memory) active_memory->parked_window = opcode_window;
    active_memory = &next;
    opcode_window = next.parked_window;
}

std::span<u8> memory_find_ram_base(int cpu, u32 address) {
    return memory_cpu_data[cpu].ram_at(address);
}

// `memory_init` goes through `memory_release`, which resets both ends to 0, so a range has to be
// set after initialisation to last.
void memory_set_encrypted_range(int cpu, u32 start, u32 end) {
    encrypted_range_start[cpu] = start;
    encrypted_range_end[cpu] = end;
}

}  // namespace qova
