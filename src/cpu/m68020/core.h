// Runs the 68020 core: start-up, reset, time slices, the interrupt level and the callbacks.
#pragma once

#include "base/types.h"
#include "cpu/cpu_core.h"

namespace qova::m68020 {

// Builds the opcode tables and installs the default callbacks. Selects no variant.
void m68020_core_init();

// Loads the stack pointer and the PC from the reset vectors. Most registers keep their values.
void m68020_core_reset();

// Runs at least one instruction, unless the processor is stopped. Gives the cycles used.
int m68020_core_run(int cycles);

// Interrupts are never polled: one is taken here, or when an instruction writes SR. A rise to level 7 is
// taken whatever the mask.
void m68020_core_set_irq_level(u32 level);

// Stops the processor until the next reset.
void m68020_core_pulse_halt();

// For a memory handler, about the slice that is running.
int m68020_core_cycles_run();
int m68020_core_cycles_remaining();
void m68020_core_adjust_timeslice(int cycles);
void m68020_core_end_timeslice();

// Null installs the default. The default acknowledge withdraws the request and asks for the autovector;
// the other defaults do nothing.
void m68020_core_set_int_ack_callback(IrqAckCallback callback);
void m68020_core_set_reset_callback(void (*callback)());
void m68020_core_set_spare_callback_1(void (*callback)());
void m68020_core_set_spare_callback_3(void (*callback)());
void m68020_core_set_spare_callback_4(void (*callback)());
void m68020_core_set_spare_callback_5(void (*callback)());

}  // namespace qova::m68020
