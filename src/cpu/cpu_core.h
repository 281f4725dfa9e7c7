// The contract between the emulator and a CPU core.
//
// A core keeps one live set of registers in its own variables, and all of its functions act on that. When
// several CPUs share a core, the CPU interface swaps their registers in and out as contexts.
#pragma once

#include <span>
#include <string>

#include "base/types.h"

namespace qova {

// Register numbers from 1 up are the core's own. These are common to all.
constexpr int REG_PREVIOUSPC = -1;  // the address of the instruction being executed
constexpr int REG_PC = -2;
constexpr int REG_SP = -3;
constexpr int REG_SP_CONTENTS = -4;  // the top of the stack; lower numbers reach further into it

// What a core's `info` is asked for. Below these, a number stands for that register's name and value.
constexpr int CPU_INFO_FLAGS = 128;
constexpr int CPU_INFO_NAME = 129;
constexpr int CPU_INFO_FAMILY = 130;
constexpr int CPU_INFO_VERSION = 131;
constexpr int CPU_INFO_FILE = 132;  // CPU types with the same text share a core
constexpr int CPU_INFO_CREDITS = 133;
constexpr int CPU_INFO_REG_LAYOUT = 134;  // register numbers, a byte each
constexpr int CPU_INFO_WIN_LAYOUT = 135;  // the debugger's windows, four bytes each

constexpr u8 reg_layout_line_break = 0xff;

// The non-maskable input, as a line number.
constexpr int IRQ_LINE_NMI = 127;

// As a `default_irq_line`: the function `interrupt` answers with the CPU's stored vector.
constexpr int irq_line_from_vector = -1000;

// As a vector: asks a 68000 to take the level's own.
constexpr int autovector = -1;

constexpr int CPU_IS_LE = 0;
constexpr int CPU_IS_BE = 1;

// A core calls this when it takes an interrupt, and gets the vector.
using IrqAckCallback = int (*)(int line);

struct Disassembly {
    std::string text;
    int length = 1;  // of the instruction, in bytes
};

struct CpuInterface {
    u32 type = 0;  // the index of this row in cpu_interface_table

    void (*init)() = nullptr;  // for the CPU in `active_cpu`; there is no emulated memory yet
    void (*reset)(const void* param) = nullptr;
    void (*exit)() = nullptr;              // optional
    int (*execute)(int cycles) = nullptr;  // returns the cycles used, which may be a few more
    void (*burn)(int cycles) = nullptr;    // optional: takes cycles off `icount` without executing

    size_t (*get_context)(void* destination) = nullptr;  // returns its size; copies nothing to null
    void (*set_context)(const void* source) = nullptr;
    const u8* (*get_cycle_table)(int which) = nullptr;              // optional
    void (*set_cycle_table)(int which, const u8* table) = nullptr;  // optional
    u32 (*get_reg)(int regnum) = nullptr;
    void (*set_reg)(int regnum, u32 value) = nullptr;

    void (*set_irq_line)(int line, bool asserted) = nullptr;
    void (*set_irq_callback)(IrqAckCallback callback) = nullptr;
    void (*set_reset_callback)(void (*callback)()) = nullptr;  // for the 68000's RESET instruction

    std::string (*info)(const void* context, int which) = nullptr;  // a null context is the live one
    Disassembly (*dasm)(u32 pc) = nullptr;

    int irq_line_count = 0;
    int default_irq_vector = 0;
    int* icount = nullptr;  // the cycles left in the running slice; handlers and timers rewrite it
    double overclock = 1.0;
    int default_irq_line = 0;

    int databus_width = 0;
    u8 (*read_byte)(u32 address) = nullptr;  // those of one of the buses in memory/bus.h
    void (*write_byte)(u32 address, u8 data) = nullptr;
    int pc_byte_offset = 0;  // added to the shifted program counter to give a byte address
    void (*set_op_base)(u32 address) = nullptr;  // `set_opbase`, for a core that uses the opcode window
    int address_shift = 0;                       // to the right; to the left when negative
    int address_bits = 0;
    int endianess = CPU_IS_LE;
    int align_unit = 0;
    int max_inst_len = 0;
};

// The core of CPU type 0, which runs nothing.
extern const CpuInterface dummy_cpu_interface;

// The cores that are built in, by CPU type.
extern const std::span<const CpuInterface* const> cpu_interface_table;

}  // namespace qova
