// The cores that are built into the program.
#include "cpu/cpu_core.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"

namespace qova {
namespace {

// In the order of the CPU_ type numbers.
constexpr const CpuInterface* rows[] = {
    &dummy_cpu_interface,
    &z80_interface,
    &m68000_interface,
};

}  // namespace

constexpr std::span<const CpuInterface* const> cpu_interface_table = rows;

}  // namespace qova
