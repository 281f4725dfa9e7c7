// The memory system's record of each CPU. The buses read it inline; drivers go through memory/memory.h.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "machine/machine_record.h"
#include "memory/handler_table.h"
#include "memory/lookup_table.h"
#include "memory/memory.h"
#include "memory/opcode_window.h"

namespace qova {

// One direction of one address space.
template <class Handler>
struct AccessTables {
    LookupTable lookup;
    HandlerTable<Handler> handlers;
};

// One address space: a CPU's memory or its ports.
struct MemoryTableSet {
    u32 address_mask = 0;  // applied to every address first
    AccessTables<ReadHandler> read;
    AccessTables<WriteHandler> write;
};

// Memory for addresses that the CPU's region does not cover.
struct RamBlock {
    u32 start = 0;
    std::vector<u8> data;
};

struct MemoryCpuData {
    MemoryTableSet memory;
    MemoryTableSet ports;

    CpuBus bus;
    std::span<u8> region;
    std::vector<RamBlock> ram_blocks;  // in address order

    std::span<u8> opcode_image;  // the region, unless opcodes have an image of their own
    OpbaseHook opbase_hook = nullptr;
    OpcodeWindow parked_window;  // while another CPU is active

    u32 word_size() const { return bus.data_bits / 8; }

    // A small space is backed by its region throughout; a large one only where the maps ask for memory.
    bool is_sparse() const { return bus.address_bits > 20; }
};

extern std::array<MemoryCpuData, max_cpus> memory_cpu_data;

// The record that the buses work on: that of the CPU which was active last.
extern MemoryCpuData* active_memory;

inline u32 mem_address_mask() {
    return active_memory->memory.address_mask;
}

}  // namespace qova
