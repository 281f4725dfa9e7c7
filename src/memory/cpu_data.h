// The memory system's record of each CPU. The buses read it inline; drivers go through memory/memory.h.
#pragma once

#include <span>
#include <vector>

#include "memory/handler_table.h"
#include "memory/lookup_table.h"
#include "memory/memory.h"
#include "memory/opcode_window.h"
#include "memory/ram_blocks.h"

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

struct MemoryCpuData {
    MemoryTableSet memory;
    MemoryTableSet ports;

    CpuBus bus;
    std::span<u8> region;
    RamBlocks ram_blocks;

    std::span<u8> opcode_image;  // the region, unless opcodes have an image of their own
    OpbaseHook opbase_hook = nullptr;
    OpcodeWindow parked_window;  // while another CPU is active

    u32 word_size() const { return bus.data_bits / 8; }

    std::span<u8> ram_at(u32 address) { return ram_blocks.find(region, address); }

    // Puts memory behind a static handler number in all four tables.
    void set_memory(u8 number, std::span<u8> bytes) {
        for (MemoryTableSet* set : {&memory, &ports}) {
            set->read.handlers.set_memory(number, bytes, word_size());
            set->write.handlers.set_memory(number, bytes, word_size());
        }
    }

    // A small space is backed by its region throughout; a large one only where the maps ask for memory.
    bool is_sparse() const { return bus.address_bits > 20; }
};

// One for each CPU of the running machine.
extern std::vector<MemoryCpuData> memory_cpu_data;

// The record that the buses work on: that of the CPU which was active last. Null without a CPU.
extern MemoryCpuData* active_memory;

inline u32 mem_address_mask() {
    return active_memory->memory.address_mask;
}

}  // namespace qova
