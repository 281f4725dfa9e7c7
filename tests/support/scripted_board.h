// A test fixture with two scripted CPUs: CPU 0 stands for a 68000 at 12 MHz, CPU 1 for a Z80 at 6 MHz.
#pragma once

#include <gtest/gtest.h>

#include "machine/regions.h"
#include "support/bare_machine.h"
#include "support/scripted_cpu.h"

namespace qova {

class ScriptedBoardTest : public testing::Test {
protected:
    static constexpr int main_clock = 12'000'000;
    static constexpr int sound_clock = 6'000'000;

    ScriptedBoardTest() {
        board.cpu[0] = {.cpu_type = CPU_M68000, .cpu_clock = main_clock};
        board.cpu[1] = {.cpu_type = CPU_Z80, .cpu_clock = sound_clock};
        machine.use_core(scripted_m68000);
        machine.use_core(scripted_z80);
    }

    BareMachine machine;
    MachineRecord& board = machine.board;
};

}  // namespace qova
