// The instructions that reach CCR, SR, the user's stack pointer and the control registers.
#include <functional>

#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing from_sr_cycles =
  // Dn    An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L
    "6/4/8 -  12/12/12 12/12/12 14/14/13 16/16/13 18/18/15 16/16/12 20/20/12";
// The 68000 figures are 0 because `describe` wraps the handler in since_68010.
constexpr Timing from_ccr_cycles =
  // Dn    An (An)   (An)+  -(An)  d(An)  d(An,X) abs.W  abs.L
    "0/4/4 -  0/12/8 0/12/8 0/14/9 0/16/9 0/18/11 0/16/8 0/20/8";
constexpr Timing to_ccr_cycles =
  // Dn      An (An)    (An)+   -(An)   d(An)   d(An,X)  abs.W   abs.L   d(PC)   d(PC,X)  #
    "12/12/4 -  16/16/8 16/16/8 18/18/9 20/20/9 22/22/11 20/20/8 24/24/8 20/20/9 22/22/11 16/16/6";
constexpr Timing to_sr_cycles =
  // Dn      An (An)     (An)+    -(An)    d(An)    d(An,X)  abs.W    abs.L    d(PC)    d(PC,X)  #
    "12/12/8 -  16/16/12 16/16/12 18/18/13 20/20/13 22/22/15 20/20/12 24/24/12 20/20/13 22/22/15 16/16/10";
// clang-format on

constexpr Cycles logic_cycles = {20, 16, 12};

template <Mode mode>
void op_move_from_ccr() {
    Operand<mode, Size::word>(ry()).write(m68020_core_get_ccr());
}

// Only the 68000 lets a user program read SR.
template <Mode mode>
void op_move_from_sr() {
    // The check is made here and not by `privileged`, because it depends on the variant: in user
    // mode a 68000 goes on, while a later one raises the privilege exception before the operand is
    // formed.
    if (cpu.s_flag == 0 && !cpu.is_68000()) return m68020_core_exception_privilege();
    Operand<mode, Size::word>(ry()).write(m68020_core_get_sr());
}

template <Mode mode>
void op_move_to_ccr() {
    m68020_core_set_ccr(read_operand<mode, Size::word>());
}

template <Mode mode>
void op_move_to_sr() {
    // The operand is read in full before SR changes. A new SR can select another stack, so with
    // (A7)+ the step has to land on the stack pointer that was in use when the instruction began.
    m68020_core_set_sr(read_operand<mode, Size::word>());
}

template <class Function>
void op_logic_to_ccr() {
    m68020_core_set_ccr(Function{}(m68020_core_get_ccr(), fetch()));
}

template <class Function>
void op_logic_to_sr() {
    m68020_core_set_sr(Function{}(m68020_core_get_sr(), fetch()));
}

void op_move_to_usp() {
    // The row is privileged, so A7 is a supervisor stack pointer here and the user's rests in its
    // slot.
    cpu.sp_slots[M68020Context::usp_slot] = cpu.a(ry());
}

void op_move_from_usp() {
    cpu.a(ry()) = cpu.sp_slots[M68020Context::usp_slot];
}

// Null for a code that names nothing on this variant.
u32* control_register(u32 code) {
    // The rows admit only the 68010 and later, and these four codes hold for all of them. The
    // second switch needs the 68020's additions: on a 68010, 0x801 gives VBR but 0x802 gives null.
    switch (code) {
    case 0x000: return &cpu.sfc;
    case 0x001: return &cpu.dfc;
    case 0x800: return &cpu.stack_pointer(M68020Context::usp_slot);
    case 0x801: return &cpu.vbr;
    default: break;
    }
    if (!cpu.has_68020_additions()) return nullptr;
    switch (code) {
    case 0x002: return &cpu.cacr;
    case 0x802: return &cpu.caar;
    case 0x803: return &cpu.stack_pointer(M68020Context::msp_slot);
    case 0x804: return &cpu.stack_pointer(M68020Context::isp_slot);
    default: return nullptr;
    }
}

template <bool to_control>
void op_movec() {
    // Bits 15-12 of the extension word index `regs`, data registers first, and the low twelve bits
    // are the control code. 0x9801 pairs regs[9], which is A1, with VBR.
    const u32 extension = fetch();
    u32& general = cpu.regs[extension >> 12];
    u32* control = control_register(extension & 0x0fff);
    // Settled before either register is written, so an unknown code changes neither.
    if (control == nullptr) return m68020_core_exception_illegal();
    if constexpr (to_control) {
        // A function code has three bits: writing 0xFFFFFFFD to SFC or DFC stores 5. The other
        // registers take the value whole.
        const bool is_function_code = control == &cpu.sfc || control == &cpu.dfc;
        *control = is_function_code ? general & 7 : general;
    } else {
        general = *control;
    }
}

template <class Function>
constexpr void describe_logic(RowWriter& rows, Encoding encoding) {
    // The size field picks the register. For OR, `ss` of 00 makes opcode 0x003C, which works on
    // CCR, and 01 makes 0x007C, which works on SR and is privileged.
    rows.add(encoding.with(Size::byte), op_logic_to_ccr<Function>, logic_cycles);
    rows.add(encoding.with(Size::word), privileged<op_logic_to_sr<Function>>, logic_cycles);
}

constexpr void describe(RowWriter& rows) {
    rows.add_modes<from_sr_cycles, Size::word>("0100 0000 11 mmmrrr",
                                               []<Mode mode>() { return op_move_from_sr<mode>; });
    rows.add_modes<from_ccr_cycles, Size::word>(
        "0100 0010 11 mmmrrr", []<Mode mode>() { return since_68010<op_move_from_ccr<mode>>; });
    rows.add_modes<to_ccr_cycles, Size::word>("0100 0100 11 mmmrrr",
                                              []<Mode mode>() { return op_move_to_ccr<mode>; });
    rows.add_modes<to_sr_cycles, Size::word>("0100 0110 11 mmmrrr",
                                             []<Mode mode>() { return privileged<op_move_to_sr<mode>>; });

    describe_logic<std::bit_or<u32>>(rows, "0000 0000 ss 111100");
    describe_logic<std::bit_and<u32>>(rows, "0000 0010 ss 111100");
    describe_logic<std::bit_xor<u32>>(rows, "0000 1010 ss 111100");

    rows.add("0100 1110 0110 0aaa", privileged<op_move_to_usp>, {4, 6, 2});
    rows.add("0100 1110 0110 1aaa", privileged<op_move_from_usp>, {4, 6, 2});
    rows.add("0100 1110 0111 1010", since_68010<privileged<op_movec<false>>>, {0, 12, 6});
    rows.add("0100 1110 0111 1011", since_68010<privileged<op_movec<true>>>, {0, 10, 12});
}

}  // namespace

constinit const Family status_move_rows = rows_of<describe>;

}  // namespace qova::m68020
