// The Z80 on a mixed workload, through the real memory system, in slices of one scan line.
#include <benchmark/benchmark.h>

#include "support/temp_directory.h"
#include "support/z80_machine.h"

namespace qova {
namespace {

constexpr int cycles_per_line = 381;
constexpr int lines_per_frame = 262;
constexpr int frames = 60;

void start_program(Z80Machine& machine) {
    std::ranges::fill(machine.ram, 0);
    machine.load(read_file(WORKLOAD_IMAGE));
}

// Never inlined, so that callgrind can be told to count this function alone.
[[gnu::noinline]] i64 z80_run_one_second() {
    i64 cycles = 0;
    for (int line = 0; line < frames * lines_per_frame; ++line) cycles += z80_execute(cycles_per_line);
    return cycles;
}

void z80_sound_driver(benchmark::State& state) {
    Z80Machine machine;
    start_program(machine);
    i64 cycles = 0;
    for (auto _ : state) cycles += z80_run_one_second();

    // The same stretch again, one instruction at a time, to count them.
    i64 instructions = 0;
    start_program(machine);
    for (i64 left = cycles; left > 0; ++instructions) left -= z80_execute(0);

    state.SetItemsProcessed(instructions);
    state.counters["instructions"] = static_cast<double>(instructions);
}
BENCHMARK(z80_sound_driver)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qova
