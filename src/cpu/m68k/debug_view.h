// How both 68000-family cores show themselves to the CPU interface: register numbers and texts.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/types.h"
#include "cpu/cpu_core.h"

namespace qova {

// A core answers only for the registers that its processor has.
enum M68kRegister : int {
    M68K_PC = 1,
    M68K_SP,
    M68K_ISP,
    M68K_USP,
    M68K_MSP,
    M68K_SR,
    M68K_VBR,
    M68K_SFC,
    M68K_DFC,
    M68K_CACR,
    M68K_CAAR,
    M68K_PREF_ADDR,
    M68K_PREF_DATA,
    M68K_D0,
    M68K_A0 = M68K_D0 + 8,
    M68K_A7 = M68K_A0 + 7,
};

namespace m68k {

constexpr bool is_general_register(int regnum) {
    return regnum >= M68K_D0 && regnum <= M68K_A7;
}

// "D0" to "A7".
std::string general_register_name(int regnum);

// Where the long lies that REG_SP_CONTENTS or a lower number stands for. Nothing for any other number, or
// beyond 24 address bits.
std::optional<u32> stack_entry_address(u32 stack_pointer, int regnum);

// The given registers two to a line, and below them each data register beside its address register.
std::string register_layout(std::span<const M68kRegister> system_registers);

std::string window_layout();

// Neither core decodes instructions: each shows as its opcode word.
Disassembly opcode_as_text(u32 opcode);

}  // namespace m68k

}  // namespace qova
