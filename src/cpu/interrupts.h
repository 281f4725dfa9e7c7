// The interrupt, reset and halt inputs of the CPUs.
//
// A change does not reach the core at once. It travels through a zero-delay timer, which ends the running
// slice, so it lands at the right emulated time and no core is ever entered from inside another's slice.
#pragma once

#include "cpu/cpuintrf.h"

namespace qova {

// What an interrupt function answers with, besides the codes of cpu_irq_code_convert().
constexpr int IRQ_CODE_NONE = 126;
constexpr int IRQ_CODE_NMI = IRQ_LINE_NMI;

// Whoever waits for this trigger plus a CPU's number wakes at that CPU's next interrupt.
constexpr int TRIGGER_INT_BASE = -2000;

// Neither halted, held in reset nor disabled. An interrupt for a CPU that is not running is dropped.
bool cpu_is_running(int cpu);

void cpu_set_irq_line(int cpu, int line, LineState state);
void cpu_set_irq_line_vector_state(int cpu, int line, LineState state, int vector);
void cpu_generate_interrupt(int cpu, int code);

// Asserting holds the CPU; clearing after that, or a pulse, starts it from its reset state.
void cpu_set_reset_line(int cpu, LineState state);
void cpu_set_halt_line(int cpu, LineState state);

// These two take effect at once. The driver's callback has the last word on the vector of an interrupt that
// is acknowledged, until the next machine reset.
void cpu_set_irq_vector(int cpu, int line, int vector);
void cpu_set_irq_callback(int cpu, IrqAckCallback callback);

// Disabling silences the interrupt functions below, and clears all of the CPU's lines.
void cpu_set_interrupt_enable(int cpu, bool enable);

void cpu_fire_interrupt_trigger(int cpu);

// Handlers for a write map, acting on the CPU that writes.
void interrupt_enable_w(u32 offset, u8 data);
void interrupt_vector_w(u32 offset, u8 data);

// Interrupt functions for a DeclaredCpu.
int interrupt();
int nmi_interrupt();
int ignore_interrupt();
int m68_irq(int level);

// Holds a level of the 68000 until it is acknowledged, with an autovector.
template <int level>
int m68_irq() {
    return m68_irq(level);
}

// For the scheduler.

// Clears all lines and registers them for save states.
void cpu_interrupts_init();
// At a machine reset: enables the CPU's interrupts and forgets the driver's callback.
void cpu_interrupts_reset(int cpu);
// Resets the core with its declared parameter, and connects its acknowledge to the lines.
void cpu_reset_core(int cpu);

}  // namespace qova
