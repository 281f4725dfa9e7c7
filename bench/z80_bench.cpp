// The Z80 on a mixed workload, through the real memory system. An item is one emulated instruction.
#include <benchmark/benchmark.h>

#include <fstream>

#include "support/z80_machine.h"

namespace qova {
namespace {

constexpr int slice_cycles = 100'000;

// The instructions in a slice, found by stepping through ten of them.
int instructions_per_slice() {
    constexpr int slices = 10;
    int count = 0;
    for (int cycles = 0; cycles < slices * slice_cycles; ++count) cycles += z80_execute(0);
    return count / slices;
}

void z80_instructions(benchmark::State& state) {
    Z80Machine machine;
    std::ifstream file(Z80_WORKLOAD, std::ios::binary);
    machine.load(std::vector<u8>(std::istreambuf_iterator<char>(file), {}));

    const int instructions = instructions_per_slice();
    for (auto _ : state) z80_execute(slice_cycles);
    state.SetItemsProcessed(state.iterations() * instructions);
}
BENCHMARK(z80_instructions);

}  // namespace
}  // namespace qova
