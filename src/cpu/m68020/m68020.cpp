// Ties the 68020 core to the CPU interface.
#include "cpu/m68020/m68020.h"

#include <optional>

#include "base/text.h"
#include "cpu/flag_letters.h"
#include "cpu/m68020/bus.h"
#include "cpu/m68020/core.h"
#include "cpu/m68020/registers.h"
#include "cpu/m68k/exception_vector.h"

namespace qova {

using namespace m68020;

namespace {

using Id = M68020RegisterId;

// How one system register is shown: `digits` is the width in hexadecimal digits, zero-filled.
struct M68020HostRegister {
    Id id;
    const char* label;
    int digits;
};

// By register number, from M68K_PC on.
constexpr M68020HostRegister system_registers[] = {
    {Id::pc, "PC ", 8},        {Id::sp, "SP ", 8},   {Id::isp, "ISP", 8},  {Id::usp, "USP", 8},
    {Id::msp, "MSP", 8},       {Id::sr, "SR ", 4},   {Id::vbr, "VBR", 8},  {Id::sfc, "SFC", 1},
    {Id::dfc, "DFC", 1},       {Id::cacr, "CCR", 8}, {Id::caar, "CAR", 8}, {Id::pref_addr, "PAR", 8},
    {Id::pref_data, "PDA", 8},
};

constexpr M68kRegister m68020_reg_layout[] = {M68K_PC,  M68K_MSP, M68K_SR,  M68K_ISP,
                                              M68K_SFC, M68K_USP, M68K_DFC, M68K_VBR};

// Empty for a number that names no register; get_reg and set_reg then try it as a stack entry. The
// general registers need no table, since their ids count from 0 in the order of the numbers from
// M68K_D0 on. The others index `system_registers`, so its rows must keep the order of the M68K_
// numbers.
std::optional<Id> id_of(int regnum) {
    if (regnum == REG_PC) return Id::pc;
    if (regnum == REG_SP) return Id::sp;
    if (m68k::is_general_register(regnum)) return static_cast<Id>(regnum - M68K_D0);
    if (regnum >= M68K_PC && regnum < M68K_D0) return system_registers[regnum - M68K_PC].id;
    return std::nullopt;
}

std::string register_text(const void* context, int regnum) {
    // Within this range id_of has an answer for each number, which is why its result is used below
    // without a test.
    if (regnum < M68K_PC || regnum > M68K_A7) return {};
    const u32 value = m68020_core_read_register(context, *id_of(regnum));
    if (m68k::is_general_register(regnum)) {
        return m68k::general_register_name(regnum) + string_printf(" :%08X", value);
    }
    const M68020HostRegister& shown = system_registers[regnum - M68K_PC];
    // The star takes the width from `digits`: an SR of 0x2700 gives "SR :2700", and an SFC of 5
    // gives "SFC:5".
    return string_printf("%s:%0*X", shown.label, shown.digits, value);
}

}  // namespace

void m68020_init() {
    m68020_core_init();
    m68020_core_select_variant(variant_68020);
    m68020_memory_interface = m68020_memory_interface_a32;
    m68020_register_state("m68020");
}

void m68020_reset(const void* /*param*/) {
    m68020_core_reset();
}

void m68020_exit() {}

int m68020_execute(int cycles) {
    return m68020_core_run(cycles);
}

size_t m68020_get_context(void* destination) {
    return m68020_core_save_context(destination);
}

void m68020_set_context(const void* source) {
    // `read8` alone serves to tell the interfaces apart. The 32-bit one is back in place before
    // the context is loaded.
    if (m68020_memory_interface.read8 != m68020_memory_interface_a32.read8) {
        m68020_memory_interface = m68020_memory_interface_a32;
    }
    m68020_core_load_context(source);
}

u32 m68020_get_reg(int regnum) {
    // id_of does not know the previous PC, so it is handled here, for reading only. A null context
    // means the running core.
    if (regnum == REG_PREVIOUSPC) return m68020_core_read_register(nullptr, Id::ppc);
    if (const auto id = id_of(regnum)) return m68020_core_read_register(nullptr, *id);
    const auto address = m68k::stack_entry_address(cpu.sp(), regnum);
    // A number that is neither a register nor a stack entry reads as 0; m68020_set_reg ignores a
    // write to one.
    return address ? m68020_memory_interface.read32(*address) : 0;
}

void m68020_set_reg(int regnum, u32 value) {
    if (const auto id = id_of(regnum)) {
        m68020_core_write_register(*id, value);
    } else if (const auto address = m68k::stack_entry_address(cpu.sp(), regnum)) {
        m68020_memory_interface.write32(*address, value);
    }
}

void m68020_set_irq_line(int line, bool asserted) {
    // The line number is itself the interrupt level, except for the NMI line, which has a number
    // of its own.
    const u32 level = line == IRQ_LINE_NMI ? m68k::non_maskable_level : static_cast<u32>(line);
    m68020_core_set_irq_level(asserted ? level : 0);
}

void m68020_set_irq_callback(IrqAckCallback callback) {
    m68020_core_set_int_ack_callback(callback);
}

std::string m68020_info(const void* context, int which) {
    switch (which) {
    case CPU_INFO_FLAGS: return flag_letters(m68020_core_read_register(context, Id::sr), "TtSM?III???XNZVC");
    case CPU_INFO_NAME: return "68020";
    case CPU_INFO_FAMILY: return "Motorola 68K";
    case CPU_INFO_VERSION: return "3.2";
    case CPU_INFO_FILE: return "src/cpu/m68000/m68kqova";
    case CPU_INFO_CREDITS: return "68020 core by the Qova developers";
    case CPU_INFO_REG_LAYOUT: return m68k::register_layout(m68020_reg_layout);
    case CPU_INFO_WIN_LAYOUT: return m68k::window_layout();
    // Any other value is taken as a register number, and gives an empty text if it is out of
    // range.
    default: return register_text(context, which);
    }
}

Disassembly m68020_dasm(u32 pc) {
    // The interface is moved to `pc` before the opcode is fetched there. Only that one word is
    // read, so the text does not depend on extension words.
    m68020_memory_interface.change_pc(pc);
    return m68k::opcode_as_text(read_opcode_word(pc));
}

}  // namespace qova
