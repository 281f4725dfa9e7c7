// The registers of the second 68000-family core, which can be a 68000, a 68010, a 68EC020 or a 68020.
#pragma once

#include <array>

#include "base/types.h"
#include "cpu/cpu_core.h"
#include "cpu/m68k/condition.h"

namespace qova {

// What sets one processor of the family apart from the others.
struct M68020Variant {
    static constexpr u32 type_68000 = 1;
    static constexpr u32 type_68010 = 2;
    static constexpr u32 type_68ec020 = 4;
    static constexpr u32 type_68020 = 8;

    u32 cpu_type = 0;
    u32 address_mask = 0;
    u32 sr_mask = 0;  // the bits of SR that exist

    // What an instruction costs beyond its opcode's cycles. A negative figure makes it cheaper.
    int cycles_bcc8_not_taken = 0;
    int cycles_bcc16_not_taken = 0;
    int cycles_dbcc_loop = 0;
    int cycles_dbcc_expired = 0;
    int cycles_spare = 0;
    int movem_word_shift = 0;   // from a count of registers to cycles
    int movem_long_shift = 0;   // likewise
    int shift_count_shift = 0;  // from a count of places to cycles
    int cycles_reset = 0;

    const u8* instr_cycles = nullptr;      // by opcode
    const u8* exception_cycles = nullptr;  // by vector

    bool is_68000() const { return cpu_type == type_68000; }

    // The 68020's full index words, exception frames and module calls, which the 68EC020 has too.
    bool is_68020_class() const { return (cpu_type & (type_68ec020 | type_68020)) != 0; }

    // The rest of what is new in the 68020: its instructions, its control registers, the scale in a brief
    // index word and the throwaway frame. Unlike the real chip, this core's 68EC020 has none of them.
    bool has_68020_additions() const { return cpu_type == type_68020; }
};

// Copying one of these in or out switches the whole processor, its variant and its callbacks included.
struct M68020Context : M68020Variant {
    // Values of `s_flag` and `m_flag`. They are chosen to add up to a place in `sp_slots`.
    static constexpr u32 supervisor = 4;
    static constexpr u32 master = 2;
    static constexpr u32 usp_slot = 0;
    static constexpr u32 isp_slot = supervisor;
    static constexpr u32 msp_slot = supervisor + master;

    // Bits of `stopped`.
    static constexpr u32 waiting_bit = 1;  // after STOP
    static constexpr u32 halted_bit = 2;

    // The one bit of a flag word that means something.
    static constexpr u32 n_v_bit = 0x080;
    static constexpr u32 x_c_bit = 0x100;

    static constexpr int level_shift = 8;  // interrupt levels are held where SR has its mask

    std::array<u32, 16> regs{};  // D0-D7, then A0-A7; A7 is always the active stack pointer
    u32 ppc = 0;                 // the address of the instruction being executed
    u32 pc = 0;
    std::array<u32, 7> sp_slots{};  // the active stack pointer's slot is stale
    u32 vbr = 0;
    u32 sfc = 0;
    u32 dfc = 0;
    u32 cacr = 0;
    u32 caar = 0;
    u32 ir = 0;  // the opcode being executed

    // SR, taken apart. The trace bits are stored and shown, but start no trace.
    u32 t1_flag = 0;
    u32 t0_flag = 0;
    u32 s_flag = 0;
    u32 m_flag = 0;
    u32 x_flag = 0;
    u32 n_flag = 0;
    u32 not_z_flag = 0;
    u32 v_flag = 0;
    u32 c_flag = 0;
    u32 int_mask = 0;

    u32 int_level = 0;   // pending
    int int_cycles = 0;  // owed for interrupts that were taken
    u32 stopped = 0;

    // The aligned long that instruction words come from. Only a fetch outside it refills it.
    u32 pref_addr = 0;
    u32 pref_data = 0;

    IrqAckCallback int_ack_callback = nullptr;
    void (*reset_callback)() = nullptr;
    // For a host to keep with the context; the core never calls them.
    void (*spare_callback_1)() = nullptr;
    void (*spare_callback_3)() = nullptr;
    void (*spare_callback_4)() = nullptr;
    void (*spare_callback_5)() = nullptr;

    u32& d(u32 number) { return regs[number]; }
    u32& a(u32 number) { return regs[8 + number]; }
    u32& sp() { return a(7); }

    // In user mode the stack is the user's, whatever M says.
    u32 active_slot() const { return s_flag + (s_flag >> 1 & m_flag); }
    u32& stack_pointer(u32 slot) { return slot == active_slot() ? sp() : sp_slots[slot]; }

    bool extend() const { return (x_flag & x_c_bit) != 0; }

    m68k::ConditionCodes codes() const {
        return {(n_flag & n_v_bit) != 0, not_z_flag == 0, (v_flag & n_v_bit) != 0, (c_flag & x_c_bit) != 0};
    }

    void set_x(bool value) { x_flag = value ? x_c_bit : 0; }
    void set_n(bool value) { n_flag = value ? n_v_bit : 0; }
    void set_z(bool value) { not_z_flag = !value; }
    void set_v(bool value) { v_flag = value ? n_v_bit : 0; }
    void set_c(bool value) { c_flag = value ? x_c_bit : 0; }

    void set_codes(m68k::ConditionCodes codes) {
        set_n(codes.n);
        set_z(codes.z);
        set_v(codes.v);
        set_c(codes.c);
    }
};

extern M68020Context m68020_context;

}  // namespace qova
