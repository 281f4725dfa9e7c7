// The second 68000-family core on the test machine. No board uses the core, so its row is put together here.
#pragma once

#include <gtest/gtest.h>

#include "cpu/m68020/core.h"
#include "cpu/m68020/m68020.h"
#include "cpu/m68020/registers.h"
#include "memory/bus.h"
#include "support/m68k_machine.h"

namespace qova {

inline const CpuInterface m68020_row = {
    .type = CPU_M68000,
    .init = m68020_init,
    .reset = m68020_reset,
    .exit = m68020_exit,
    .execute = m68020_execute,
    .get_context = m68020_get_context,
    .set_context = m68020_set_context,
    .get_reg = m68020_get_reg,
    .set_reg = m68020_set_reg,
    .set_irq_line = m68020_set_irq_line,
    .set_irq_callback = m68020_set_irq_callback,
    .set_reset_callback = m68020::m68020_core_set_reset_callback,
    .info = m68020_info,
    .dasm = m68020_dasm,
    .irq_line_count = 8,
    .default_irq_vector = autovector,
    .icount = &m68k_icount,
    .default_irq_line = -1,
    .databus_width = 32,
    .read_byte = BusD32beA32::read_byte,
    .write_byte = BusD32beA32::write_byte,
    .set_op_base = set_opbase,
    .address_bits = 32,
    .endianess = CPU_IS_BE,
    .align_unit = 2,
    .max_inst_len = 22,
};

class M68020 : public testing::Test {
protected:
    static constexpr u32 code_start = M68kMachine::code_start;
    static constexpr u32 stack_top = M68kMachine::stack_top;

    // Starts a variant afresh on some code, with the default acknowledge.
    void start(u32 variant, const std::vector<u16>& code) {
        m68020::m68020_core_select_variant(variant);
        m68020_set_irq_callback(nullptr);
        machine.set_irq_line(0, false);
        machine.load_code(code);
    }

    M68kMachine machine{m68020_row};
};

}  // namespace qova
