// The 68020 core's execution loop, reset and interrupt input.
#include "cpu/m68020/core.h"

#include <utility>

#include "cpu/m68020/exception.h"
#include "cpu/m68020/opcode_table.h"
#include "cpu/m68020/operand.h"

namespace qova::m68020 {

namespace {

using Callback = void (*)();

// Level 7 in the position that int_level and int_mask share, so it serves both as the highest
// value and as the mask for the three level bits.
constexpr u32 highest_level = m68k::non_maskable_level << M68020Context::level_shift;

// The budget of the running slice.
int m68020_initial_cycles = 0;

int m68020_core_default_int_ack(int /*level*/) {
    // Left pending, the request would be taken again once the handler's return lowers the mask.
    cpu.int_level = 0;
    return autovector;
}

Callback or_nothing(Callback callback) {
    return callback != nullptr ? callback : [] {};
}

// take_interrupt gathers its cost in int_cycles, because a count changed between slices would be
// overwritten by the next run. The exchange clears it, so each cost is paid once.
void pay_for_interrupts() {
    m68k_icount -= std::exchange(cpu.int_cycles, 0);
}

}  // namespace

void m68020_core_init() {
    m68020_build_jump_table();
    m68020_core_set_int_ack_callback(nullptr);
    m68020_core_set_reset_callback(nullptr);
    m68020_core_set_spare_callback_1(nullptr);
    m68020_core_set_spare_callback_3(nullptr);
    m68020_core_set_spare_callback_4(nullptr);
    m68020_core_set_spare_callback_5(nullptr);
}

void m68020_core_reset() {
    cpu.stopped = 0;
    cpu.t1_flag = 0;
    cpu.t0_flag = 0;
    cpu.int_mask = highest_level;
    cpu.vbr = 0;
    m68020_core_switch_stack(M68020Context::supervisor, 0);
    m68k_icount = 0;

    // The reset vectors are read as code, not as data.
    jump(0);
    refill_prefetch();
    // The long at address 0 becomes the stack pointer, and the fetch moves on to the one at 4, the
    // new PC. The stack switch above decides which stack pointer is loaded.
    cpu.sp() = fetch<Size::longword>();
    jump(fetch<Size::longword>());
}

int m68020_core_run(int cycles) {
    if (cpu.stopped != 0) {
        m68k_icount = 0;
        cpu.int_cycles = 0;
        return cycles;
    }
    m68020_initial_cycles = cycles;
    m68k_icount = cycles;
    pay_for_interrupts();
    do {
        // Exceptions that stand in for an instruction stack this address.
        cpu.ppc = cpu.pc;
        cpu.ir = m68020_core_fetch_16();
        m68020_jump_table[cpu.ir]();
        // Such exceptions have already given these cycles back, so cpu.ir must still hold the same
        // opcode here.
        m68k_icount -= cpu.instr_cycles[cpu.ir];
    } while (m68k_icount > 0);
    cpu.ppc = cpu.pc;
    pay_for_interrupts();
    // An overrun is included: a budget of 100 that ends at -6 gives 106.
    return m68020_core_cycles_run();
}

void m68020_core_set_irq_level(u32 level) {
    // The level is stored before any acknowledge, which may clear it.
    const u32 old_level = std::exchange(cpu.int_level, level << M68020Context::level_shift & highest_level);
    if (cpu.int_level == highest_level && old_level != highest_level) {
        take_interrupt(m68k::non_maskable_level);
    } else {
        m68020_core_service_interrupt();
    }
}

void m68020_core_pulse_halt() {
    cpu.stopped |= M68020Context::halted_bit;
}

int m68020_core_cycles_run() {
    return m68020_initial_cycles - m68k_icount;
}

int m68020_core_cycles_remaining() {
    return m68k_icount;
}

void m68020_core_adjust_timeslice(int cycles) {
    // Moving both by the same amount leaves the cycles run unchanged: with 30 of 100 left, ending
    // the slice makes them 0 and 70, still 70 run.
    m68020_initial_cycles += cycles;
    m68k_icount += cycles;
}

// The cycles that were left do not count as run.
void m68020_core_end_timeslice() {
    m68020_core_adjust_timeslice(-m68k_icount);
}

void m68020_core_set_int_ack_callback(IrqAckCallback callback) {
    cpu.int_ack_callback = callback != nullptr ? callback : m68020_core_default_int_ack;
}

void m68020_core_set_reset_callback(Callback callback) {
    cpu.reset_callback = or_nothing(callback);
}

void m68020_core_set_spare_callback_1(Callback callback) {
    cpu.spare_callback_1 = or_nothing(callback);
}

void m68020_core_set_spare_callback_3(Callback callback) {
    cpu.spare_callback_3 = or_nothing(callback);
}

void m68020_core_set_spare_callback_4(Callback callback) {
    cpu.spare_callback_4 = or_nothing(callback);
}

void m68020_core_set_spare_callback_5(Callback callback) {
    cpu.spare_callback_5 = or_nothing(callback);
}

}  // namespace qova::m68020
