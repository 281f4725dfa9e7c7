// The Z80's life cycle and execute loop, and its registers as the debugger and the save states see them.
#include "cpu/z80/z80.h"

#include "base/text.h"
#include "cpu/flag_letters.h"
#include "cpu/z80/context.h"
#include "memory/memory.h"
#include "state/registry.h"

namespace qova {

using namespace z80;

namespace {

// Runs the Z80 in slices and gives the outside access to its state through z80_interface.
// z80_reset clears the global cpu and copies in the daisy chain, z80_execute runs handlers from
// timed_op_table until z80_icount is spent, and the context functions move the whole state out and
// in. Two tables tie register numbers to fields by position, so their rows have to stay in the
// order of Z80Register; reading, writing, display and save states use them.
template <class T>
struct NamedRegister {
    const char* name;   // in a save state
    const char* label;  // on display
    T Z80Context::*field;
};

// From Z80_PC on.
constexpr NamedRegister<u16> word_registers[] = {
    {"PC", "PC:", &Z80Context::PC},   {"SP", "SP:", &Z80Context::SP},   {"AF", "AF:", &Z80Context::AF},
    {"BC", "BC:", &Z80Context::BC},   {"DE", "DE:", &Z80Context::DE},   {"HL", "HL:", &Z80Context::HL},
    {"IX", "IX:", &Z80Context::IX},   {"IY", "IY:", &Z80Context::IY},   {"AF2", "AF'", &Z80Context::AF2},
    {"BC2", "BC'", &Z80Context::BC2}, {"DE2", "DE'", &Z80Context::DE2}, {"HL2", "HL'", &Z80Context::HL2},
};

// From Z80_R on.
constexpr NamedRegister<u8> byte_registers[] = {
    {"R", "R:", &Z80Context::R},
    {"I", "I:", &Z80Context::I},
    {"IM", "IM:", &Z80Context::IM},
    {"IFF1", "IFF1:", &Z80Context::IFF1},
    {"IFF2", "IFF2:", &Z80Context::IFF2},
    {"HALT", "HALT:", &Z80Context::HALT},
    {"nmi_state", "NMI:", &Z80Context::nmi_state},
    {"irq_state", "IRQ:", &Z80Context::irq_state},
};

// clang-format off
constexpr u8 z80_reg_layout[] = {
    Z80_PC, Z80_SP, Z80_AF, Z80_BC, Z80_DE, Z80_HL, reg_layout_line_break,
    Z80_IX, Z80_IY, Z80_AF2, Z80_BC2, Z80_DE2, Z80_HL2, reg_layout_line_break,
    Z80_R, Z80_I, Z80_IM, Z80_IFF1, Z80_IFF2, reg_layout_line_break,
    Z80_NMI_STATE, Z80_IRQ_STATE, Z80_DC0, Z80_DC1, Z80_DC2, Z80_DC3,
};

constexpr u8 z80_win_layout[] = {
    27,  0, 53,  4,
     0,  0, 26, 22,
    27,  5, 53,  8,
    27, 14, 53,  8,
     0, 23, 80,  1,
};
// clang-format on

u32 register_value(const Z80Context& context, int regnum) {
    if (regnum < Z80_PC || regnum > Z80_DC3) return 0;
    if (regnum < Z80_R) return context.*word_registers[regnum - Z80_PC].field;
    // The field R alone is a running counter; the value that a program would see comes from
    // refresh(), as in LD A,R.
    if (regnum == Z80_R) return context.refresh();
    if (regnum < Z80_DC0) return context.*byte_registers[regnum - Z80_R].field;
    return context.int_state[regnum - Z80_DC0];
}

std::string register_text(const Z80Context& context, int regnum) {
    if (regnum < Z80_PC || regnum > Z80_DC3) return {};
    const u32 value = register_value(context, regnum);
    if (regnum < Z80_R) return string_printf("%s%04X", word_registers[regnum - Z80_PC].label, value);
    if (regnum < Z80_DC0) {
        return string_printf("%s%0*X", byte_registers[regnum - Z80_R].label, regnum <= Z80_I ? 2 : 1, value);
    }
    const int device = regnum - Z80_DC0;
    return device < cpu.irq_max ? string_printf("DC%d:%X", device, value) : "";
}

// The address of a word on the stack, unless it lies past the top of memory.
std::optional<u16> stack_word_address(int regnum) {
    // REG_SP_CONTENTS is the word at SP and each number below it one word further up: with SP at
    // 0xFFF0, three below gives 0xFFF6. The sum is done in 64 bits so that a far-off number cannot
    // wrap around into memory, and 0xFFFF is refused since the word's second byte would lie past
    // the end.
    const i64 address = cpu.SP + 2 * (i64{REG_SP_CONTENTS} - regnum);
    return address < 0xffff ? std::optional<u16>(address) : std::nullopt;
}

void run_instructions() {
    // The count is tested after the instruction, so a slice may end below zero, and z80_execute
    // reports the overshoot.
    do {
        cpu.prev_pc = cpu.PC;
        timed_op_table[fetch_opcode()]();
    } while (z80_icount > 0);
}

}  // namespace

void z80_init() {
    constexpr const char* module = "z80";
    // The names identify the values in a save state, so renaming a row changes the format of the
    // states.
    for (const auto& [name, label, field] : word_registers) {
        state_save_register_uint16(module, active_cpu, name, cpu.*field);
    }
    for (const auto& [name, label, field] : byte_registers) {
        state_save_register_uint8(module, active_cpu, name, cpu.*field);
    }
    state_save_register_uint8(module, active_cpu, "R2", cpu.R2);
    state_save_register_uint8(module, active_cpu, "irq_max", cpu.irq_max);
    state_save_register_int8(module, active_cpu, "request_irq", cpu.request_irq);
    state_save_register_int8(module, active_cpu, "service_irq", cpu.service_irq);
    state_save_register_uint8(module, active_cpu, "int_state", cpu.int_state);
}

void z80_reset(const void* chain) {
    cpu = {};
    const auto* devices = static_cast<const Z80DaisyDevice*>(chain);
    // Stops at the end marker, known by its param, or when cpu.daisy is full; a null chain leaves
    // no devices. irq_max counts a device only after its reset has run.
    while (devices && cpu.irq_max < z80_max_daisy_devices &&
           devices[cpu.irq_max].param != z80_daisy_end.param) {
        const Z80DaisyDevice& device = cpu.daisy[cpu.irq_max] = devices[cpu.irq_max];
        if (device.reset) device.reset(device.param);
        ++cpu.irq_max;
    }
}

void z80_exit() {}

int z80_execute(int cycles) {
    // Cycles owed from before the slice come off the budget here, and those added during it come
    // off below. With 100 cycles, 13 owed and a last instruction that ends at -3, the result is
    // 103, the 13 included.
    z80_icount = cycles - std::exchange(cpu.extra_cycles, 0);
    run_instructions();
    z80_icount -= std::exchange(cpu.extra_cycles, 0);
    return cycles - z80_icount;
}

void z80_burn(int cycles) {
    constexpr int nop_cycles = 4;
    // Without this return, zero cycles would still burn one NOP, as -1 / 4 + 1 is 1.
    if (cycles <= 0) return;
    // Rounds up to whole NOPs: 10 cycles become 3 NOPs and cost 12.
    const int nops = (cycles - 1) / nop_cycles + 1;
    cpu.R += nops;
    z80_icount -= nops * nop_cycles;
}

size_t z80_get_context(void* destination) {
    // A null destination only asks for the size.
    if (destination) store(destination, cpu);
    return sizeof cpu;
}

void z80_set_context(const void* source) {
    if (source) cpu = load<Z80Context>(source);
}

const u8* z80_get_cycle_table(int which) {
    return which >= 0 && which < cycles_extra ? z80_cycle_tables[which] : nullptr;
}

void z80_set_cycle_table(int which, const u8* table) {
    if (which < 0 || which > cycles_extra) return;
    // The table is kept by pointer, so it must stay alive as long as it is in use. The handlers
    // are chosen after it is stored, because the choice compares this pointer.
    z80_cycle_tables[which] = table;
    retime_op_table();
}

u32 z80_get_reg(int regnum) {
    if (regnum == REG_PREVIOUSPC) return cpu.prev_pc;
    if (regnum == REG_PC) return cpu.PC;
    if (regnum == REG_SP) return cpu.SP;
    // A number that is not above REG_SP_CONTENTS means a stack word, so the special numbers have
    // to be picked out first.
    if (regnum > REG_SP_CONTENTS) return register_value(cpu, regnum);
    const std::optional<u16> address = stack_word_address(regnum);
    return address ? read_word(*address) : 0;
}

void z80_set_reg(int regnum, u32 value) {
    switch (regnum) {
    case REG_PC: cpu.PC = value; return;
    case REG_SP: cpu.SP = value; return;
    // R and the two interrupt lines go through their own functions, not straight into the fields
    // like the registers below.
    case Z80_R: return cpu.set_refresh(value);
    case Z80_NMI_STATE: return z80_set_irq_line(IRQ_LINE_NMI, value != 0);
    case Z80_IRQ_STATE: return z80_set_irq_line(0, value != 0);
    }
    if (regnum <= REG_SP_CONTENTS) {
        if (const std::optional<u16> address = stack_word_address(regnum)) write_word(*address, value);
    } else if (regnum >= Z80_PC && regnum < Z80_R) {
        cpu.*word_registers[regnum - Z80_PC].field = value;
    } else if (regnum > Z80_R && regnum < Z80_DC0) {
        cpu.*byte_registers[regnum - Z80_R].field = value;
    } else if (regnum >= Z80_DC0 && regnum <= Z80_DC3) {
        cpu.int_state[regnum - Z80_DC0] = value;
    }
}

std::string z80_info(const void* context, int which) {
    const Z80Context shown = context ? load<Z80Context>(context) : cpu;
    switch (which) {
    case CPU_INFO_FLAGS: return flag_letters(shown.AF, "SZ5H3PNC");
    case CPU_INFO_NAME: return "Z80";
    case CPU_INFO_FAMILY: return "Zilog Z80";
    case CPU_INFO_VERSION: return "3.3";
    case CPU_INFO_FILE: return "src/cpu/z80/z80";
    case CPU_INFO_CREDITS: return "Z80 core by the Qova developers";
    case CPU_INFO_REG_LAYOUT: return {std::begin(z80_reg_layout), std::end(z80_reg_layout)};
    // Built from a range, so zero bytes in a layout survive; as a C string the window layout would
    // end at its second byte.
    case CPU_INFO_WIN_LAYOUT: return {std::begin(z80_win_layout), std::end(z80_win_layout)};
    default: return register_text(shown, which);
    }
}

Disassembly z80_dasm(u32 pc) {
    return {string_printf("$%02X", Bus::fetch_opcode(u16(pc))), 1};
}

constexpr CpuInterface z80_interface = {
    .type = CPU_Z80,
    .init = z80_init,
    .reset = z80_reset,
    .exit = z80_exit,
    .execute = z80_execute,
    .burn = z80_burn,
    .get_context = z80_get_context,
    .set_context = z80_set_context,
    .get_cycle_table = z80_get_cycle_table,
    .set_cycle_table = z80_set_cycle_table,
    .get_reg = z80_get_reg,
    .set_reg = z80_set_reg,
    .set_irq_line = z80_set_irq_line,
    .set_irq_callback = z80_set_irq_callback,
    .info = z80_info,
    .dasm = z80_dasm,
    .irq_line_count = 1,
    .default_irq_vector = 0xff,
    .icount = &z80_icount,
    .default_irq_line = irq_line_from_vector,
    .databus_width = 8,
    .read_byte = Bus::read_byte,
    .write_byte = Bus::write_byte,
    .set_op_base = set_opbase,
    .address_bits = 16,
    .endianess = CPU_IS_LE,
    .align_unit = 1,
    .max_inst_len = 4,
};

}  // namespace qova
