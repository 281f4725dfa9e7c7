// The 68000's registers, and the conversions between its condition codes and the status register.
#pragma once

#include <array>
#include <limits>

#include "base/types.h"
#include "cpu/cpu_core.h"
#include "cpu/m68k/arithmetic.h"
#include "cpu/m68k/memory_interface.h"

namespace qova {

// N, Z, V and C. Nearly every instruction sets N and Z and few read them, so they stay folded into the result
// they came from.
class M68000Flags {
public:
    m68k::ConditionCodes codes() const { return {result_ < 0, static_cast<u32>(result_) == 0, v, c}; }

    // For a result that N and Z describe.
    template <m68k::Size size>
    void set_from(m68k::Result result) {
        result_ = m68k::as_signed(size, result.value);
        v = result.codes.v;
        c = result.codes.c;
    }

    // As after a move or a logical operation.
    template <m68k::Size size>
    void test(u32 value) {
        set_from<size>(m68k::tested<size>(value));
    }

    void set(m68k::ConditionCodes codes) {
        set_n_and_z(codes.n, codes.z);
        v = codes.v;
        c = codes.c;
    }

    void set_n(bool n) { set_n_and_z(n, codes().z); }
    void set_z(bool z) { set_n_and_z(codes().n, z); }

    bool v = false;
    bool c = false;

private:
    void set_n_and_z(bool n, bool z) { result_ = (n ? std::numeric_limits<i64>::min() : 0) | !z; }

    // N is its sign and Z tells of its low half alone, so that both can be set at once.
    i64 result_ = 1;
};

struct M68000Context {
    // Bits of `sr_high`.
    static constexpr u32 supervisor_bit = 0x20;
    static constexpr u32 interrupt_mask_bits = 0x07;

    // Bits of `irq_state`.
    static constexpr u32 level_bits = 0x07;
    static constexpr u32 stopped_bit = 0x80;

    std::array<u32, 16> regs{};  // D0-D7, then A0-A7, as index words and register lists number them
    u32 isp = 0;                 // the supervisor's stack pointer while A7 is the user's
    u32 sr_high = 0;             // the upper byte of SR, as last written
    M68000Flags flags;
    bool x = false;
    u32 pc = 0;
    u32 irq_state = 0;  // the pending level, and whether STOP is waiting
    u16 sr = 0;         // the packed SR on its way to or from a save state
    IrqAckCallback irq_callback = nullptr;
    u32 previous_pc = 0;  // the last instruction that went to the bus
    void (*reset_callback)() = nullptr;
    u32 sfc = 0;
    u32 dfc = 0;
    u32 usp = 0;  // the user's stack pointer while A7 is the supervisor's
    u32 vbr = 0;
    bool is_68010 = false;  // admits MOVE from CCR, RTD and MOVEC
    int halted = 0;         // after an address error within an address error, until reset
    u32 last_jump = 0;      // the last jump's target with the upper byte that the PC drops
    M68kMemoryInterface memory;

    u32& d(u32 number) { return regs[number]; }
    u32& a(u32 number) { return regs[8 + number]; }
    u32& sp() { return a(7); }

    bool in_supervisor_mode() const { return (sr_high & supervisor_bit) != 0; }
    bool is_stopped() const { return (irq_state & stopped_bit) != 0; }

    u32 packed_ccr() const { return m68k::pack_ccr(x, flags.codes()); }
    u32 packed_sr() const { return sr_high << 8 | packed_ccr(); }

    void unpack_ccr(u32 ccr) {
        x = m68k::extend_of_ccr(ccr);
        flags.set(m68k::codes_of_ccr(ccr));
    }

    // Leaves the stack pointers where they are, whatever becomes of S.
    void unpack_sr(u32 status) {
        sr_high = status >> 8 & 0xff;
        unpack_ccr(status);
    }
};

extern M68000Context m68000_context;

// A reset parameter may replace the PC-relative entries. The others are always those of the 24-bit bus,
// which the opcode handlers reach inline.
extern M68kMemoryInterface m68000_memory_interface;

}  // namespace qova
