// From an addressing mode to an operand, for either core. `Core` says how its processor reaches things:
//
//     context                        the registers: `regs`, `a(n)` and `pc`
//     fetch_word()                   the next word of the instruction
//     indexed_address(base)          decodes an index word
//     read<size>(address), write<size>(address, value), read_pc_relative<size>(address)
#pragma once

#include "base/types.h"
#include "cpu/m68k/mode.h"
#include "cpu/m68k/size.h"

namespace qova::m68k {

// A byte takes a whole extension word, and a long takes two.
template <class Core, Size size>
[[gnu::always_inline]] inline u32 fetch_immediate() {
    const u32 first = Core::fetch_word();
    if constexpr (size == Size::longword) return first << 16 | Core::fetch_word();
    return truncated(size, first);
}

template <class Core, Size size>
[[gnu::always_inline]] inline u32 fetch_displacement() {
    return sign_extended(size, fetch_immediate<Core, size>());
}

// The register that an index word names: all of it, or its low word.
template <class Core>
inline u32 index_of(u32 extension) {
    constexpr u32 long_index_bit = 0x0800;
    const u32 index = Core::context.regs[extension >> 12];
    return extension & long_index_bit ? index : sign_extended(Size::word, index);
}

// Fetches the mode's extension words and steps its register.
template <class Core, Mode mode, Size size>
[[gnu::always_inline]] inline u32 effective_address(u32 reg) {
    static_assert(is_memory(mode));
    constexpr u32 step = step_of(mode, size);
    auto& cpu = Core::context;
    const u32 extension_address = cpu.pc;
    switch (general_form(mode)) {
    case Mode::post_increment: return (cpu.a(reg) += step) - step;
    case Mode::pre_decrement: return cpu.a(reg) -= step;
    case Mode::displaced: return fetch_displacement<Core, Size::word>() + cpu.a(reg);
    case Mode::indexed: return Core::indexed_address(cpu.a(reg));
    case Mode::absolute_word: return fetch_displacement<Core, Size::word>();
    case Mode::absolute_long: return fetch_immediate<Core, Size::longword>();
    case Mode::pc_displaced: return extension_address + fetch_displacement<Core, Size::word>();
    case Mode::pc_indexed: return Core::indexed_address(extension_address);
    default: return cpu.a(reg);
    }
}

template <class Core, Mode mode, Size size>
[[gnu::always_inline]] inline u32 read_memory_operand(u32 address) {
    if constexpr (is_pc_relative(mode)) return Core::template read_pc_relative<size>(address);
    return Core::template read<size>(address);
}

// An operand that has been located: constructing one decodes its mode once, for any number of accesses.
template <class Core, Mode mode, Size size>
class Operand {
public:
    [[gnu::always_inline]] explicit Operand(u32 reg) {
        if constexpr (is_memory(mode)) {
            place_ = effective_address<Core, mode, size>(reg);
        } else if constexpr (mode == Mode::immediate) {
            place_ = fetch_immediate<Core, size>();
        } else {
            place_ = mode == Mode::address_register ? 8 + reg : reg;
        }
    }

    [[gnu::always_inline]] u32 read() const {
        if constexpr (is_memory(mode)) return read_memory_operand<Core, mode, size>(place_);
        if constexpr (mode == Mode::immediate) return place_;
        return truncated(size, Core::context.regs[place_]);
    }

    [[gnu::always_inline]] void write(u32 value) const {
        static_assert(alterable_data_modes.contains(mode));
        if constexpr (mode == Mode::data_register) {
            merge(size, Core::context.regs[place_], value);
        } else {
            Core::template write<size>(place_, value);
        }
    }

private:
    u32 place_;  // an address, a register number or the immediate value itself
};

}  // namespace qova::m68k
