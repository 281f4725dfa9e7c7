// The core of CPU type 0: it has no registers, and lets its cycles pass.
#include "cpu/cpu_core.h"
#include "memory/bus.h"

namespace qova {
namespace {

int dummy_cpu_icount = 0;

// The context pointer is ignored, and a selector outside the four cases yields an empty string.
std::string dummy_cpu_info(const void*, int which) {
    switch (which) {
    case CPU_INFO_FAMILY: return "no CPU";
    case CPU_INFO_VERSION: return "0.0";
    case CPU_INFO_FILE: return "src/cpuintrf.c";
    case CPU_INFO_CREDITS: return "The QOVA team.";
    default: return "";
    }
}

}  // namespace

// Execute returns the cycles it was given, so a slice of 100 counts as 100 spent, and
// dummy_cpu_icount keeps its value. The context size of 0 goes with get_context and set_context
// leaving their buffers alone.
constexpr CpuInterface dummy_cpu_interface = {
    .type = CPU_DUMMY,
    .init = [] {},
    .reset = [](const void*) {},
    .exit = [] {},
    .execute = [](int cycles) { return cycles; },
    .get_context = [](void*) { return size_t{0}; },
    .set_context = [](const void*) {},
    .get_reg = [](int) { return u32{0}; },
    .set_reg = [](int, u32) {},
    .set_irq_line = [](int, bool) {},
    .set_irq_callback = [](IrqAckCallback) {},
    .info = dummy_cpu_info,
    .dasm =
        [](u32) {
            // The length of 1 matches max_inst_len, so a listing can move on by one address each
            // time.
            return Disassembly{"???", 1};
        },
    .irq_line_count = 1,
    .default_irq_vector = 0,
    .icount = &dummy_cpu_icount,
    .default_irq_line = -1,
    .databus_width = 8,
    .read_byte = BusD8A16::read_byte,
    .write_byte = BusD8A16::write_byte,
    .set_op_base = set_opbase,
    .address_bits = 16,
    .endianess = CPU_IS_LE,
    .align_unit = 1,
    .max_inst_len = 1,
};

}  // namespace qova
