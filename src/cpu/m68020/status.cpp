// Packs and unpacks the status register of the 68020 core.
#include "cpu/m68020/status.h"

#include "cpu/m68020/exception.h"

namespace qova::m68020 {

namespace {

// Converts between SR as one word and the separate fields in which the live context keeps it. A
// full write drops the bits that the variant lacks, exchanges the stack pointer if the mode
// changes, unpacks the fields and lastly looks for an interrupt.
constexpr u32 t1_bit = 0x8000;
constexpr u32 t0_bit = 0x4000;
constexpr int mode_shift = 11;  // from `s_flag` and `m_flag` to their places in SR
constexpr u32 interrupt_mask_bits = 0x0700;

}  // namespace

u32 m68020_core_get_ccr(const M68020Context& context) {
    return m68k::pack_ccr(context.extend(), context.codes());
}

u32 m68020_core_get_sr(const M68020Context& context) {
    const u32 mode = (context.s_flag | context.m_flag) << mode_shift;
    return context.t1_flag | context.t0_flag | mode | context.int_mask | m68020_core_get_ccr(context);
}

void m68020_core_set_ccr(u32 value) {
    cpu.set_x(m68k::extend_of_ccr(value));
    cpu.set_codes(m68k::codes_of_ccr(value));
}

void m68020_core_switch_stack(u32 s_flag, u32 m_flag) {
    // The old flags pick the slot to save to and the new ones the slot to load from, so the flags
    // must change in between. With the mode unchanged, A7 comes back as it was.
    cpu.sp_slots[cpu.active_slot()] = cpu.sp();
    cpu.s_flag = s_flag;
    cpu.m_flag = m_flag;
    cpu.sp() = cpu.sp_slots[cpu.active_slot()];
}

void unpack_sr(u32 value) {
    value &= cpu.sr_mask;
    cpu.t1_flag = value & t1_bit;
    cpu.t0_flag = value & t0_bit;
    cpu.s_flag = value >> mode_shift & M68020Context::supervisor;
    cpu.m_flag = value >> mode_shift & M68020Context::master;
    cpu.int_mask = value & interrupt_mask_bits;
    m68020_core_set_ccr(value);
}

void m68020_core_set_sr_no_interrupt(u32 value) {
    const u32 mode = (value & cpu.sr_mask) >> mode_shift;
    // This must precede unpack_sr, which overwrites the flags that name the stack being left.
    m68020_core_switch_stack(mode & M68020Context::supervisor, mode & M68020Context::master);
    unpack_sr(value);
}

void m68020_core_set_sr(u32 value) {
    m68020_core_set_sr_no_interrupt(value);
    m68020_core_service_interrupt();
}

}  // namespace qova::m68020
