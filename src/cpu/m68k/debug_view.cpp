// The register texts and debugger layouts of the 68000-family cores.
#include "cpu/m68k/debug_view.h"

#include "base/text.h"

namespace qova::m68k {

std::string general_register_name(int regnum) {
    // Data and address registers lie back to back from M68K_D0, eight each, so one remainder
    // serves both: A3 is 11 past D0, and 11 % 8 gives 3.
    return string_printf("%c%d", regnum < M68K_A0 ? 'D' : 'A', (regnum - M68K_D0) % 8);
}

std::optional<u32> stack_entry_address(u32 stack_pointer, int regnum) {
    constexpr u32 last_long = 0xfffffc;
    if (regnum > REG_SP_CONTENTS) return std::nullopt;
    // Lower numbers mean higher addresses: two below REG_SP_CONTENTS is the stack pointer plus 8.
    const u32 address = stack_pointer + 4 * static_cast<u32>(REG_SP_CONTENTS - regnum);
    if (address > last_long) return std::nullopt;
    return address;
}

std::string register_layout(std::span<const M68kRegister> system_registers) {
    std::string layout;
    const auto add_line = [&](int left, int right) {
        if (!layout.empty()) layout += static_cast<char>(reg_layout_line_break);
        layout += {static_cast<char>(left), static_cast<char>(right)};
    };
    // The bound i + 1 keeps an empty span from wrapping below zero. A last register without a
    // partner is left out.
    for (size_t i = 0; i + 1 < system_registers.size(); i += 2) {
        add_line(system_registers[i], system_registers[i + 1]);
    }
    for (int number = 0; number < 8; ++number) add_line(M68K_D0 + number, M68K_A0 + number);
    return layout;
}

// Built from a list of characters, because the zeros among them would end a string literal early.
std::string window_layout() {
    // x, y, width, height
    return {
        48, 0,  32, 13,  // registers
        0,  0,  47, 13,  // disassembly
        0,  14, 47, 8,   // memory
        48, 14, 32, 8,   // more memory
        0,  23, 80, 1,   // command line
    };
}

Disassembly opcode_as_text(u32 opcode) {
    return {string_printf("$%04X", opcode), 2};
}

}  // namespace qova::m68k
