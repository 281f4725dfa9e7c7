// Reaching a CPU through the interface, whether it is the active one or not.
#include "cpu/cpuintrf.h"

#include "cpu/scheduler.h"
#include "cpu/timer.h"
#include "memory/bus.h"
#include "memory/memory.h"
#include "support/log_capture.h"
#include "support/scripted_board.h"

namespace qova {
namespace {

using Cpuintrf = ScriptedBoardTest;

// Reaches CPUs by number and through the active context, on a board whose cores are scripted.
// Tests alter the board, its regions or its cores first, then start the machine and compare
// registers, memory, dumps or logged messages. A call by number may switch contexts for its own
// duration, and the CPU that was active must be found unchanged afterwards.
TEST_F(Cpuintrf, CpusThatShareACoreKeepTheirOwnRegistersAndMemory) {
    board.cpu[2] = board.cpu[1];
    machine.add_region(REGION_CPU1 + 1, 0x10000)[5] = 0x11;
    machine.add_region(REGION_CPU1 + 2, 0x10000)[5] = 0x22;
    machine.start();
    for (int cpu : {0, 1, 2}) cpunum_set_reg(cpu, scripted_accumulator, 100 + cpu);
    // A null pointer means that the registers are in the core itself. CPUs 1 and 2 share a core
    // and 2 was set last, so only the registers of 1 are saved elsewhere.
    EXPECT_EQ(cpunum_get_context_ptr(0), nullptr);
    EXPECT_NE(cpunum_get_context_ptr(1), nullptr);
    EXPECT_EQ(cpunum_get_context_ptr(2), nullptr);

    const ScopedCpuContext context(1);
    EXPECT_EQ(cpunum_get_reg(2, scripted_accumulator), 102u);
    EXPECT_EQ(cpunum_read_byte(2, 5), 0x22);
    // The calls for CPU 2 had to swap it into the shared core; registers and memory must be those
    // of CPU 1 again.
    EXPECT_EQ(activecpu_get_reg(scripted_accumulator), 101u);
    EXPECT_EQ(BusD8A16::read_byte(5), 0x11);
}

TEST_F(Cpuintrf, AFloodOfWritesToADeviceDoesNotUseUpTheTimers) {
    static int arrived = 0;
    machine.start();
    install_mem_write_handler(1, 0x10, 0x10,
                              [](u32, u8) { timer_add_oneshot(TIME_NOW, 0, [](int) { ++arrived; }); });
    // Each handled write asks for a timer, and there are twice as many writes as timers.
    for (int write = 0; write < 2 * max_timers; ++write) cpunum_write_byte(1, 0x10, 0);
    while (arrived == 0) cpu_run_step();

    // The number that arrived from the flood is left open; what matters is that one later write
    // gives exactly one more.
    const int before = arrived;
    cpunum_write_byte(1, 0x10, 0);
    cpu_run_step();
    EXPECT_EQ(arrived, before + 1);
}

TEST_F(Cpuintrf, MisuseIsLoggedAndGivesNothing) {
    machine.start();
    // Although the machine has started, no CPU is active here, so the activecpu calls have nothing
    // to act on.
    LogCapture log;
    EXPECT_EQ(activecpu_get_icount(), 0);
    EXPECT_EQ(activecpu_dump_state(), "");
    EXPECT_EQ(cpunum_execute(2, 100), 0);
    EXPECT_EQ(cpunum_address_mask(-1), 0u);
    EXPECT_EQ(cpunum_dasm(8, 0).length, 1);
    EXPECT_EQ(cputype_name(0x10001), "");
    // The audio flag is ignored in the look-up, so this gives the mask and adds nothing to the
    // log.
    EXPECT_EQ(cputype_address_mask(CPU_Z80 | CPUFLAG_AUDIO), 0xffffu);
    EXPECT_EQ(log.text(),
              "activecpu_get_icount() called with no active cpu!\n"
              "activecpu_address_bits() called with no active cpu!\n"
              "activecpu_dump_state() called with no active cpu!\n"
              "cpunum_execute() called for invalid cpu num!\n"
              "cpunum_address_mask() called for invalid cpu num!\n"
              "cpunum_dasm() called for invalid cpu num!\n"
              "cputype_name() called with invalid cpu type!\n");
}

TEST_F(Cpuintrf, DumpsTheRegistersInTheCoresLayout) {
    machine.start();
    // The last line of the dump disassembles at the program counter, which is why it shows 000402.
    cpunum_set_reg(0, REG_PC, 0x402);
    cpunum_set_reg(0, scripted_accumulator, 0xabc);
    EXPECT_EQ(cpunum_dump_state(0),
              "CPU #0 [scripted 2]\n"
              "A:00000ABC \n"
              "A:00000ABC A:00000ABC A:00000ABC A:00000ABC A:00000ABC A:00000ABC A:00000ABC \n"
              "A:00000ABC \n"
              "000402: step\n\n");
}

TEST_F(Cpuintrf, TurnsAWordCountingProgramCounterIntoBytes) {
    CpuInterface core = scripted_m68000;
    // A shift of -1 doubles the counter, and the offset is added after that: 0x21 becomes 0x42,
    // then 0x1042.
    core.address_shift = -1;
    core.pc_byte_offset = 0x1000;
    machine.use_core(core);
    machine.start();
    cpunum_set_reg(0, REG_PC, 0x21);
    EXPECT_EQ(cpunum_get_pc_byte(0), 0x1042u);
}

TEST_F(Cpuintrf, TheResetHookReachesTheRunning68000Only) {
    machine.start();
    void (*const hook)() = [] {};
    cpu_set_m68k_reset_hook(0, hook);
    EXPECT_EQ(cpu_scripts[0].reset_callback, hook);
    // The wrong type of CPU ends the process with code 1; the check runs it in a child process, so
    // the other tests go on.
    EXPECT_EXIT(cpu_set_m68k_reset_hook(1, hook), testing::ExitedWithCode(1), "");
}

TEST_F(Cpuintrf, ACoreWithoutAContextDoesNotStart) {
    CpuInterface core = dummy_cpu_interface;
    // Only the type changes, so the copy claims to be a Z80 with no more behind it than the dummy
    // has.
    core.type = CPU_Z80;
    const CpuInterface* const table[] = {&dummy_cpu_interface, &core, &scripted_m68000};
    cpu_use_interface_table(table);
    EXPECT_FALSE(cpu_exec_init());
}

}  // namespace
}  // namespace qova
