// The running state of each CPU, private to the CPU interface.
#pragma once

#include <array>
#include <vector>

#include "cpu/cpu_core.h"
#include "machine/machine_record.h"

namespace qova {

struct CpuSlot {
    CpuInterface core;
    u32 core_group = 0;       // the lowest CPU type that runs on the same core
    std::vector<u8> context;  // its registers, stale while they are the core's live ones
};

extern std::array<CpuSlot, max_cpus> cpu_slots;

// Whether the registers in the CPU's core are its own.
bool cpu_context_is_live(int cpu);

// The row for a CPU type, whose flags are ignored. Null when there is none.
const CpuInterface* find_cpu_interface(u32 type);

}  // namespace qova
