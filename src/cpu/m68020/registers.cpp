// The variants of the 68020 core, access to its registers, and its entries in a save state.
#include "cpu/m68020/registers.h"

#include <algorithm>
#include <bit>

#include "base/bits.h"
#include "cpu/m68020/bus.h"
#include "cpu/m68020/exception.h"
#include "cpu/m68020/opcode_table.h"
#include "cpu/m68020/operand.h"
#include "memory/memory.h"
#include "state/registry.h"

namespace qova {

// Holds the live context that the core runs on, and gives ways to inspect, change, swap and save
// it. Selecting a variant copies a row of constants into the context and points it at cycle
// tables. Most registers are reached by id through one lookup, with SR and the variant code
// handled apart. Save states list the fields one by one, while SR and the stop flags pass through
// `saved`, which is filled before a save and unpacked after a load.
M68020Context m68020_context;

}  // namespace qova

namespace qova::m68020 {

namespace {

using Id = M68020RegisterId;

// Indexed by variant code minus one, so the order must follow the codes. The SR masks of the first
// two lack bits 14 and 12, so unpack_sr leaves T0 and M clear there whatever value it is given.
constexpr M68020Variant variants[] = {
    // type, address mask, SR mask; Bcc.B and Bcc.W not taken; DBcc looping and expired; spare; the shifts
    // for MOVEM.W, MOVEM.L and shift counts; RESET
    {M68020Variant::type_68000, 0x00ffffff, 0xa71f, -2, 2, -2, 2, 2, 2, 3, 1, 132},
    {M68020Variant::type_68010, 0x00ffffff, 0xa71f, -4, 0, 0, 6, 0, 2, 3, 1, 130},
    {M68020Variant::type_68ec020, 0x00ffffff, 0xf71f, -2, 0, 0, 4, 0, 2, 2, 0, 518},
    {M68020Variant::type_68020, 0xffffffff, 0xf71f, -2, 0, 0, 4, 0, 2, 2, 0, 518},
};

// The word that holds a register. SR and the variant's code have none.
u32* register_word(M68020Context& context, Id id) {
    switch (id) {
    case Id::pc: return &context.pc;
    case Id::sp: return &context.sp();
    case Id::usp: return &context.stack_pointer(M68020Context::usp_slot);
    case Id::isp: return &context.stack_pointer(M68020Context::isp_slot);
    case Id::msp: return &context.stack_pointer(M68020Context::msp_slot);
    case Id::sfc: return &context.sfc;
    case Id::dfc: return &context.dfc;
    case Id::vbr: return &context.vbr;
    case Id::cacr: return &context.cacr;
    case Id::caar: return &context.caar;
    case Id::pref_addr: return &context.pref_addr;
    case Id::pref_data: return &context.pref_data;
    case Id::ppc: return &context.ppc;
    case Id::ir: return &context.ir;
    // Ids 0 to 15 are D0-D7 and then A0-A7, in the order of `regs`.
    default: return id < Id::pc ? &context.regs[static_cast<u32>(id)] : nullptr;
    }
}

// What a save state holds in another form than the context does.
struct StateEntries {
    u16 sr = 0;
    int stopped = 0;
    int halted = 0;
} saved;

void m68020_presave() {
    saved.sr = static_cast<u16>(m68020_core_get_sr());
    saved.stopped = (cpu.stopped & M68020Context::waiting_bit) != 0;
    saved.halted = (cpu.stopped & M68020Context::halted_bit) != 0;
}

void m68020_postload() {
    // The load has already restored A7 and the parked pointers. Going through m68020_core_set_sr
    // would switch stacks, and could park the new A7 in the slot of the mode from before the load.
    unpack_sr(saved.sr);
    cpu.stopped =
        (saved.stopped ? M68020Context::waiting_bit : 0) | (saved.halted ? M68020Context::halted_bit : 0);
    jump(cpu.pc);

    // A damaged file must not hand the acknowledge callback a level above 7, or overflow the counter.
    constexpr int most_cycles_owed = 1 << 24;
    cpu.int_level &= m68k::non_maskable_level << M68020Context::level_shift;
    cpu.int_cycles = std::clamp(cpu.int_cycles, 0, most_cycles_owed);
}

}  // namespace

u32 m68020_core_select_variant(u32 code) {
    if (code < variant_68000 || code > variant_68020) return code;
    static_cast<M68020Variant&>(cpu) = variants[code - 1];
    // The 68EC020 and the 68020 share a column: code 4 is lowered to 3, which gives column 2.
    const u32 column = std::min(code, variant_68ec020) - 1;
    cpu.instr_cycles = m68020_opcode_cycles[column].data();
    cpu.exception_cycles = m68020_exception_cycles[column].data();
    return code;
}

u32 m68020_core_read_register(const void* context, Id id) {
    M68020Context shown = context != nullptr ? load<M68020Context>(context) : cpu;
    if (id == Id::sr) return m68020_core_get_sr(shown);
    // The type is a single bit, and its width is the code: a type of 4 is three bits wide and
    // reads as 3.
    if (id == Id::cpu_type) return std::bit_width(shown.cpu_type);
    const u32* word = register_word(shown, id);
    return word != nullptr ? *word : 0;
}

void m68020_core_write_register(Id id, u32 value) {
    switch (id) {
    case Id::pc:
        // The prefetch may still hold the words at the old PC.
        jump(value);
        return refill_prefetch();
    case Id::sr: return m68020_core_set_sr(value);
    case Id::cpu_type: m68020_core_select_variant(value); return;
    // Writing either one would break the match between the held words and the address they came
    // from.
    case Id::pref_addr:
    case Id::pref_data: return;
    case Id::sfc:
    case Id::dfc: value &= 7; break;
    case Id::ir: value &= 0xffff; break;
    default: break;
    }
    if (u32* word = register_word(cpu, id)) *word = value;
}

void m68020_core_load_context(const void* source) {
    if (source != nullptr) cpu = load<M68020Context>(source);
}

size_t m68020_core_save_context(void* destination) {
    if (destination != nullptr) store(destination, cpu);
    return m68020_core_context_size();
}

size_t m68020_core_context_size() {
    // `cpu` is a reference, so this is the size of the whole context.
    return sizeof cpu;
}

void m68020_register_state(const char* module) {
    // The A entry carries the active stack pointer as A7, beside the three slots. INT_CYCLES is a
    // signed field seen through its unsigned type, so that it fits the list.
    const std::pair<const char*, StateData<u32>> longs[] = {
        {"D", std::span(cpu.regs).first(8)},
        {"A", std::span(cpu.regs).last(8)},
        {"PPC", cpu.ppc},
        {"PC", cpu.pc},
        {"USP", cpu.sp_slots[M68020Context::usp_slot]},
        {"ISP", cpu.sp_slots[M68020Context::isp_slot]},
        {"MSP", cpu.sp_slots[M68020Context::msp_slot]},
        {"VBR", cpu.vbr},
        {"SFC", cpu.sfc},
        {"DFC", cpu.dfc},
        {"CACR", cpu.cacr},
        {"CAAR", cpu.caar},
        {"INT_LEVEL", cpu.int_level},
        {"INT_CYCLES", reinterpret_cast<u32&>(cpu.int_cycles)},
        {"PREF_ADDR", cpu.pref_addr},
        {"PREF_DATA", cpu.pref_data},
    };
    for (const auto& [name, data] : longs) state_save_register_uint32(module, active_cpu, name, data);
    // These three entries use `saved` and not the context, so they are up to date once
    // m68020_presave has run, and take effect in m68020_postload.
    state_save_register_uint16(module, active_cpu, "SR", saved.sr);
    state_save_register_int(module, active_cpu, "STOPPED", saved.stopped);
    state_save_register_int(module, active_cpu, "HALTED", saved.halted);
    state_save_register_func_presave(m68020_presave);
    state_save_register_func_postload(m68020_postload);
}

}  // namespace qova::m68020
