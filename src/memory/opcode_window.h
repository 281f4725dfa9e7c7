// The stretch of host memory that the active CPU is executing from.
//
// A fetch inside the window is one comparison and a load. A fetch outside it moves the window to the program
// counter, and goes through the bus if there is no memory there. So a core need not announce its jumps: they,
// code that runs off the end of a bank, and a bank that is switched under the program all take this one road.
#pragma once

#include <optional>
#include <span>

#include "base/types.h"

namespace qova {

struct OpcodeWindow {
    u32 start = 0;                    // the CPU's address of the first byte
    u32 limit = 0;                    // a fetch may begin this many bytes from the start; 0 closes the window
    const u8* opcode_base = nullptr;  // the opcode at `start`
    const u8* opcode_arg_base = nullptr;  // the operand at `start`: the same, unless opcodes have an image
    u8 opcode_entry = 0;                  // the handler number of what lies behind the window

    bool contains(u32 pc) const { return pc - start < limit; }
};

inline OpcodeWindow opcode_window;

// Moves the window to a program counter, given as a byte address. Where there is no memory, it closes.
void set_opbase(u32 pc);

// A driver's hook sees every such move first. It answers with the address to look up, or with nothing when
// it has placed the window itself.
using OpbaseHook = std::optional<u32> (*)(u32 pc);

// Returns the previous hook.
OpbaseHook memory_set_opbase_hook(int cpu, OpbaseHook hook);

// For a hook: from address `start` on, the active CPU fetches from this memory.
void memory_set_opcode_window(u32 start, std::span<const u8> opcodes, std::span<const u8> arguments);

// Gives a CPU a copy of its region to take opcodes from, as boards with encrypted code need. Operands and
// data still come from the region.
void memory_set_opcode_base(int cpu, std::span<u8> image);

// For the memory system, when what lies behind a window has changed: has one CPU look again, or all that are
// executing from a bank.
void close_opcode_window(int cpu);
void close_opcode_windows_on_bank(int bank);

}  // namespace qova
