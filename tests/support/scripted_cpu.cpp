/*
 * Provides CPU cores that run callbacks in place of opcodes. The core's entry points work on
 * static registers and a cycle counter, and look up the script of whichever CPU is active.
 * Interrupt lines and resets are logged as events, while the callbacks that the machine installs
 * are kept in the script for a test to call.
 */
#include "support/scripted_cpu.h"

#include "base/bits.h"
#include "base/text.h"
#include "memory/bus.h"
#include "state/registry.h"

namespace qova {
namespace {

struct Registers {
    u32 pc = 0;
    u32 accumulator = 0;
};

CpuScript& script() {
    return cpu_scripts[active_cpu];
}

// The type parameter gives the two cores separate static registers and counters.
template <u32 type>
struct ScriptedCore {
    static inline Registers live;
    static inline int icount = 0;

    static void init() {
        live = {};
        // Drops callbacks too, so a test has to install its script after this has run.
        script() = {};
        state_save_register_uint32("scripted", active_cpu, "PC", live.pc);
        state_save_register_uint32("scripted", active_cpu, "A", live.accumulator);
    }

    static void reset(const void*) {
        live = {};
        // Unlike init, a reset keeps the script and adds to its log.
        script().events.push_back("reset");
    }

    static int execute(int cycles) {
        icount = cycles;
        if (script().on_slice) script().on_slice();
        // Whole instructions are run, so a slice may overshoot: 10 cycles take three instructions,
        // leave icount at -2 and return 12.
        while (icount > 0) {
            // Called before the counter moves on, so the script sees the PC of the instruction it
            // stands for.
            if (script().on_instruction) script().on_instruction();
            ++live.pc;
            icount -= scripted_instruction_cycles;
        }
        return cycles - icount;
    }

    static size_t get_context(void* destination) {
        // A null destination just asks for the size.
        if (destination) store(destination, live);
        return sizeof live;
    }

    // Any number other than REG_PC means the accumulator.
    static u32& reg(int regnum) { return regnum == REG_PC ? live.pc : live.accumulator; }

    static std::string info(const void*, int which) {
        switch (which) {
        case scripted_accumulator: return string_printf("A:%08X", live.accumulator);
        case CPU_INFO_NAME:
        case CPU_INFO_FILE: return string_printf("scripted %u", type);
        case CPU_INFO_REG_LAYOUT: return "\1\2\xff\1\1\1\1\1\1\1\1";
        default: return "";
        }
    }

    template <class Bus>
    static constexpr CpuInterface interface(int data_bits, int address_bits) {
        return {
            .type = type,
            .init = init,
            .reset = reset,
            .execute = execute,
            .get_context = get_context,
            .set_context = [](const void* source) { live = load<Registers>(source); },
            .get_reg = [](int regnum) { return reg(regnum); },
            .set_reg = [](int regnum, u32 value) { reg(regnum) = value; },
            .set_irq_line =
                [](int line, bool asserted) {
                    // The line is logged and nothing more: the core takes no interrupt by itself,
                    // and acknowledging is up to the script.
                    script().events.push_back(string_printf("%s %d", asserted ? "assert" : "clear", line));
                },
            .set_irq_callback = [](IrqAckCallback callback) { script().acknowledge = callback; },
            .set_reset_callback = [](void (*callback)()) { script().reset_callback = callback; },
            .info = info,
            .dasm = [](u32) { return Disassembly{"step"}; },
            .irq_line_count = type == CPU_Z80 ? 1 : 8,
            .default_irq_vector = type == CPU_Z80 ? 0xff : autovector,
            .icount = &icount,
            .default_irq_line = type == CPU_Z80 ? irq_line_from_vector : -1,
            .databus_width = data_bits,
            .read_byte = Bus::read_byte,
            .write_byte = Bus::write_byte,
            .set_op_base = set_opbase,
            .address_bits = address_bits,
        };
    }
};

}  // namespace

constexpr CpuInterface scripted_z80 = ScriptedCore<CPU_Z80>::interface<BusD8A16>(8, 16);
constexpr CpuInterface scripted_m68000 = ScriptedCore<CPU_M68000>::interface<BusD16beA24>(16, 24);

}  // namespace qova
