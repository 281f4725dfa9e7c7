// The 68000 on compiled game logic, through the real memory system, in slices of one scan line.
#include <benchmark/benchmark.h>

#include "cpu/m68000/m68000.h"
#include "support/m68k_machine.h"

namespace qova {
namespace {

constexpr int cycles_per_line = 763;
constexpr int lines_per_frame = 262;
constexpr int frames = 60;

// Starts the program afresh, with more rounds than any measurement gets through.
[[nodiscard]] bool start_program(M68kMachine& machine) {
    std::ranges::fill(machine.memory().subspan(0x100000, 0x10000), 0);
    const bool loaded = machine.load_image(GAME_LOGIC_IMAGE);
    machine.set_reg(M68K_D0, 0xffffffff);
    return loaded;
}

// Never inlined, so that callgrind can be told to count this function alone.
[[gnu::noinline]] i64 m68000_run_one_second(M68kMachine& machine) {
    i64 cycles = 0;
    for (int line = 0; line < frames * lines_per_frame; ++line) cycles += machine.run(cycles_per_line);
    return cycles;
}

void m68000_game_logic(benchmark::State& state) {
    M68kMachine machine(m68000_interface);
    if (!start_program(machine)) return state.SkipWithError("the program is missing");
    i64 cycles = 0;
    for (auto _ : state) cycles += m68000_run_one_second(machine);

    // The same stretch again, one instruction at a time, to count them.
    i64 instructions = 0;
    if (!start_program(machine)) return;
    for (i64 left = cycles; left > 0; ++instructions) left -= machine.step();

    state.SetItemsProcessed(instructions);
    state.counters["instructions"] = static_cast<double>(instructions);
}
BENCHMARK(m68000_game_logic)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qova
