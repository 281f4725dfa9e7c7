// CPU cores for testing what surrounds a core. Every instruction takes four cycles and does what the test's
// script says; whatever reaches the core from outside is written down.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cpu/cpu_core.h"
#include "machine/machine_record.h"

namespace qova {

// Two separate cores, with the buses, interrupt defaults and type numbers of the Z80 and the 68000.
extern const CpuInterface scripted_z80;
extern const CpuInterface scripted_m68000;

constexpr int scripted_instruction_cycles = 4;

// Their only register besides the program counter, which counts instructions. Both are in a save state.
constexpr int scripted_accumulator = 1;

struct CpuScript {
    std::function<void()> on_slice;  // before the first instruction of each slice
    std::function<void()> on_instruction;

    std::vector<std::string> events;  // such as "reset", "assert 3" and "clear 127"
    IrqAckCallback acknowledge = nullptr;
    void (*reset_callback)() = nullptr;
};

// By CPU number. A CPU's script is cleared when the machine starts.
inline std::array<CpuScript, max_cpus> cpu_scripts;

}  // namespace qova
