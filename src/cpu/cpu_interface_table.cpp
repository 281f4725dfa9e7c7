// The cores that are built into the program.

#include "cpu/cpu_core.h"
#include "cpu/z80/z80.h"

namespace qova {
namespace {

// In the order of the CPU_ type numbers.
constexpr const CpuInterface* rows[] = {
    &dummy_cpu_interface, &z80_interface,
    nullptr,  // CPU_M68000
};

}  // namespace

constexpr std::span<const CpuInterface* const> cpu_interface_table = rows;

}  // namespace qova
