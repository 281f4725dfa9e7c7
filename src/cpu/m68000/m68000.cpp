// Ties the 68000 core to the CPU interface and to save states.
#include "cpu/m68000/m68000.h"

#include "base/text.h"
#include "cpu/flag_letters.h"
#include "cpu/m68000/core.h"
#include "machine/machine_record.h"
#include "state/registry.h"

namespace qova {

using m68000::Bus;
using m68000::cpu;
using m68k::Size;

// The CPU interface's calls are turned into operations on the live context `cpu` and on the slice
// counter m68k_icount. m68000_init() has to come first, as it builds the jump table, fills the
// memory interface and registers the state; a reset then loads the stack pointer and PC from the
// vectors, and m68000_execute() runs slices from there. The memory interface exists twice, here
// and in `cpu.memory`, and init, reset and context switches keep the two alike. Interrupt requests
// do not wait for the next slice but enter the run loop at once.
M68kMemoryInterface m68000_memory_interface;

namespace {

u32 m68000_read32(u32 address) {
    return m68000::read<Size::longword>(address);
}

void m68000_write32(u32 address, u32 value) {
    m68000::write<Size::longword>(address, value);
}

constexpr M68kMemoryInterface m68000_memory_interface_default = {
    .read8 = Bus::read_byte,
    .read16 = Bus::read_word,
    .read32 = m68000_read32,
    .write8 = Bus::write_byte,
    .write16 = Bus::write_word,
    .write32 = m68000_write32,
    .change_pc = m68k_change_pc,
    .read_pcrel8 = Bus::read_byte,
    .read_pcrel16 = Bus::read_word,
    .read_pcrel32 = m68000_read32,
    .read_data16 = Bus::read_word,
    .read_data32 = m68000_read32,
};

// Entries of a save state that are no register of this core.
struct StateEntries {
    int stopped = 0;
    u32 placeholder = 0;  // keeps the list of entries the same as the 68020's
} saved;

void m68000_presave() {
    saved.stopped = cpu.is_stopped();
    // SR is kept in pieces while running, so the word that is registered has to be packed just
    // before a save.
    cpu.sr = static_cast<u16>(cpu.packed_sr());
}

// The stopped bit comes back as a part of INT_LEVEL.
void m68000_postload() {
    cpu.unpack_sr(cpu.sr);
}

void m68000_register_state(const char* module) {
    const auto save = [=](const char* name, StateData<u32> data) {
        state_save_register_uint32(module, active_cpu, name, data);
    };
    save("D", std::span(cpu.regs).first(8));
    save("A", std::span(cpu.regs).last(8));
    save("PPC", cpu.previous_pc);
    save("PC", cpu.pc);
    save("USP", cpu.usp);
    save("ISP", cpu.isp);
    save("VBR", cpu.vbr);
    save("SFC", cpu.sfc);
    save("DFC", cpu.dfc);
    save("INT_LEVEL", cpu.irq_state);
    // The counter is signed, and an overrun such as -6 is saved as its unsigned bit pattern,
    // 0xFFFFFFFA.
    save("INT_CYCLES", reinterpret_cast<u32&>(m68k_icount));
    for (const char* name : {"MSP", "CACR", "CAAR", "PREF_ADDR", "PREF_DATA"}) save(name, saved.placeholder);
    state_save_register_uint16(module, active_cpu, "SR", cpu.sr);
    state_save_register_int(module, active_cpu, "STOPPED", saved.stopped);
    state_save_register_int(module, active_cpu, "HALTED", cpu.halted);
    state_save_register_func_presave(m68000_presave);
    state_save_register_func_postload(m68000_postload);
}

void install_fetch_override(const M68000FetchOverride& fetch) {
    m68000_memory_interface.read_pcrel8 = fetch.read_pcrel8;
    m68000_memory_interface.read_pcrel16 = fetch.read_pcrel16;
    m68000_memory_interface.read_pcrel32 = fetch.read_pcrel32;
    m68000_memory_interface.read_data16 = fetch.read_data16;
    m68000_memory_interface.read_data32 = fetch.read_data32;
}

// The two reset vectors are read as code, not as data.
u32 read_reset_vector(u32 address) {
    const u32 swap = m68000_memory_interface.opcode_xor;
    const u32 high = Bus::fetch_opcode(address ^ swap);
    return high << 16 | Bus::fetch_opcode((address + 2) ^ swap);
}

// The word that holds a register. SR has none, being kept in pieces.
u32* register_word(M68000Context& context, int regnum) {
    switch (regnum) {
    case REG_PREVIOUSPC: return &context.previous_pc;
    case REG_PC:
    case M68K_PC: return &context.pc;
    // REG_SP means the supervisor's pointer even in user mode. m68000_run() stores A7 back at the
    // end of a slice, so between slices the pointer of the current mode is up to date.
    case REG_SP:
    case M68K_ISP: return &context.isp;
    case M68K_USP: return &context.usp;
    case M68K_VBR: return &context.vbr;
    case M68K_SFC: return &context.sfc;
    case M68K_DFC: return &context.dfc;
    // General registers are numbered in the order of `regs`, so the distance from D0 is the index:
    // A1 gives 9.
    default: return m68k::is_general_register(regnum) ? &context.regs[regnum - M68K_D0] : nullptr;
    }
}

std::string register_text(const M68000Context& context, int regnum) {
    switch (regnum) {
    case M68K_PC: return string_printf("PC:%06X", context.pc);
    case M68K_ISP: return string_printf("ISP:%08X", context.isp);
    case M68K_USP: return string_printf("USP:%08X", context.usp);
    case M68K_SR: return string_printf("SR:%08X", context.packed_sr());
    case M68K_VBR: return string_printf("VBR:%08X", context.vbr);
    case M68K_SFC: return string_printf("SFC:%08X", context.sfc);
    case M68K_DFC: return string_printf("DFC:%08X", context.dfc);
    default: break;
    }
    if (!m68k::is_general_register(regnum)) return {};
    return m68k::general_register_name(regnum) + string_printf(":%08X", context.regs[regnum - M68K_D0]);
}

constexpr M68kRegister m68000_reg_layout[] = {M68K_PC, M68K_ISP, M68K_SR, M68K_USP};

}  // namespace

void m68000_init() {
    m68000::m68000_build_jump_table();
    cpu = {.memory = m68000_memory_interface_default};
    m68000_memory_interface = cpu.memory;
    // The entries refer to fields of `cpu` itself, so resets and context switches have to assign
    // into that object and not put another in its place.
    m68000_register_state("m68000");
}

void m68000_reset(const void* param) {
    constexpr u32 supervisor_with_mask_7 = 0x27;
    if (param != nullptr) install_fetch_override(*static_cast<const M68000FetchOverride*>(param));
    // Everything not named here returns to its default. The interface is taken from the shared
    // copy, which holds an override given just now or at an earlier reset.
    cpu = {.sr_high = supervisor_with_mask_7, .memory = m68000_memory_interface};
    cpu.sp() = cpu.isp = read_reset_vector(0);
    cpu.pc = read_reset_vector(4) & address_mask_of(m68000_interface.address_bits);
}

void m68000_exit() {}

int m68000_execute(int cycles) {
    m68k_icount = cycles;
    m68000::m68000_run();
    // An overrun is counted: a budget of 100 that ends at -6 returns 106.
    return cycles - m68k_icount;
}

size_t m68000_get_context(void* destination) {
    // A null destination only asks for the size. The copy holds callbacks and other function
    // pointers, so it has no meaning outside this process.
    if (destination != nullptr) store(destination, cpu);
    return sizeof cpu;
}

void m68000_set_context(const void* source) {
    if (source == nullptr) return;
    cpu = load<M68000Context>(source);
    // The shared copy must follow, because stack entries shown by number and the next reset use it
    // and not `cpu.memory`.
    m68000_memory_interface = cpu.memory;
}

u32 m68000_get_reg(int regnum) {
    if (const u32* word = register_word(cpu, regnum)) return *word;
    if (regnum == M68K_SR) return cpu.packed_sr();
    // Other numbers may name entries of the supervisor stack, which are read from memory relative
    // to ISP; a number that names none gives 0.
    const auto address = m68k::stack_entry_address(cpu.isp, regnum);
    return address ? m68000_memory_interface.read32(*address) : 0;
}

void m68000_set_reg(int regnum, u32 value) {
    if (u32* word = register_word(cpu, regnum)) {
        *word = value;
    } else if (regnum == M68K_SR) {
        cpu.unpack_sr(value);
    } else if (const auto address = m68k::stack_entry_address(cpu.isp, regnum)) {
        m68000_memory_interface.write32(*address, value);
    }
}

void m68000_set_irq_line(int line, bool asserted) {
    if (asserted) {
        // A line's number is its interrupt level; NMI alone is translated.
        m68000_raise_irq_now(line == IRQ_LINE_NMI ? m68k::non_maskable_level : static_cast<u32>(line));
    } else {
        m68000_clear_irq();
    }
}

void m68000_raise_irq_now(u32 irq_state) {
    // Only taking the interrupt ends a STOP.
    cpu.irq_state = (cpu.irq_state & M68000Context::stopped_bit) | irq_state;

    // A slice that is overrun from the start takes the interrupt and runs no instruction.
    const int cycles_left = m68k_icount;
    // -1 fails even unless_overrun, whose limit is 0, so the loop ends before its first fetch.
    m68k_icount = -1;
    m68000::m68000_run();
    m68k_icount = cycles_left;
}

void m68000_clear_irq() {
    // A processor in STOP keeps waiting when the request is withdrawn.
    cpu.irq_state &= M68000Context::stopped_bit;
}

void m68000_set_irq_callback(IrqAckCallback callback) {
    cpu.irq_callback = callback;
}

void m68000_set_reset_callback(void (*callback)()) {
    cpu.reset_callback = callback;
}

std::string m68000_info(const void* context, int which) {
    const M68000Context shown = context != nullptr ? load<M68000Context>(context) : cpu;
    switch (which) {
    // The letters stand for SR bits 15 down to 0, so S falls on bit 13 and X on bit 4.
    case CPU_INFO_FLAGS: return flag_letters(shown.packed_sr(), "T?S??III???XNZVC");
    case CPU_INFO_NAME: return "68000";
    case CPU_INFO_FAMILY: return "Motorola 68K";
    case CPU_INFO_VERSION: return "0.16";
    case CPU_INFO_FILE: return "src/cpu/m68000/asmintf";
    case CPU_INFO_CREDITS: return "68000 core by the Qova developers";
    case CPU_INFO_REG_LAYOUT: return m68k::register_layout(m68000_reg_layout);
    case CPU_INFO_WIN_LAYOUT: return m68k::window_layout();
    default: return register_text(shown, which);
    }
}

Disassembly m68000_dasm(u32 pc) {
    m68000_memory_interface.change_pc(pc);
    // The text is made from the opcode word alone; extension words are not fetched.
    return m68k::opcode_as_text(Bus::fetch_opcode(pc));
}

// m68000_reset() takes the PC's mask from address_bits, and 24 leaves 0x00FFFFFF. The longest
// instruction, a MOVE.L from immediate data to an absolute long address, is 2 + 4 + 4 = 10 bytes.
const CpuInterface m68000_interface = {
    .type = CPU_M68000,
    .init = m68000_init,
    .reset = m68000_reset,
    .exit = m68000_exit,
    .execute = m68000_execute,
    .get_context = m68000_get_context,
    .set_context = m68000_set_context,
    .get_reg = m68000_get_reg,
    .set_reg = m68000_set_reg,
    .set_irq_line = m68000_set_irq_line,
    .set_irq_callback = m68000_set_irq_callback,
    .set_reset_callback = m68000_set_reset_callback,
    .info = m68000_info,
    .dasm = m68000_dasm,
    .irq_line_count = 8,
    .default_irq_vector = autovector,
    .icount = &m68k_icount,
    .default_irq_line = -1,
    .databus_width = 16,
    .read_byte = Bus::read_byte,
    .write_byte = Bus::write_byte,
    .set_op_base = set_opbase,
    .address_bits = 24,
    .endianess = CPU_IS_BE,
    .align_unit = 2,
    .max_inst_len = 10,
};

}  // namespace qova
