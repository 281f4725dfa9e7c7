// The addressing modes of the 68000 family, and the classes of them that instructions accept.
#pragma once

#include <initializer_list>

#include "base/types.h"
#include "cpu/m68k/size.h"

namespace qova::m68k {

// The first twelve stand in the order of their encodings, which is also the column order of every
// timing table.
enum class Mode {
    data_register,     // Dn
    address_register,  // An
    indirect,          // (An)
    post_increment,    // (An)+
    pre_decrement,     // -(An)
    displaced,         // (d16,An)
    indexed,           // (d8,An,Xn)
    absolute_word,     // (xxx).W
    absolute_long,     // (xxx).L
    pc_displaced,      // (d16,PC)
    pc_indexed,        // (d8,PC,Xn)
    immediate,         // #data
    // A byte access steps the stack pointer by two, to keep it even. As modes of their own these
    // get their own handlers, and no handler tests for A7 as it runs.
    post_increment_a7,  // (A7)+, byte
    pre_decrement_a7,   // -(A7), byte
};

constexpr int encoded_mode_count = 12;
constexpr int mode_count = 14;

// The mode as the encoding and the timing tables know it.
constexpr Mode general_form(Mode mode) {
    if (mode == Mode::post_increment_a7) return Mode::post_increment;
    if (mode == Mode::pre_decrement_a7) return Mode::pre_decrement;
    return mode;
}

constexpr bool is_stack_byte(Mode mode) {
    return general_form(mode) != mode;
}

constexpr bool is_register(Mode mode) {
    return mode == Mode::data_register || mode == Mode::address_register;
}

constexpr bool is_memory(Mode mode) {
    return !is_register(mode) && mode != Mode::immediate;
}

constexpr bool is_pc_relative(Mode mode) {
    return mode == Mode::pc_displaced || mode == Mode::pc_indexed;
}

// How far (An)+ and -(An) move their register.
constexpr u32 step_of(Mode mode, Size size) {
    return is_stack_byte(mode) ? 2 : bytes_in(size);
}

// A set of modes that can be a template argument.
struct ModeSet {
    constexpr ModeSet(std::initializer_list<Mode> modes) {
        for (const Mode mode : modes) add(mode);
    }

    constexpr void add(Mode mode) { members |= bit_of(mode); }
    constexpr bool contains(Mode mode) const { return (members & bit_of(mode)) != 0; }

    friend constexpr ModeSet operator+(ModeSet set, Mode mode) {
        set.add(mode);
        return set;
    }

    friend constexpr ModeSet operator-(ModeSet set, Mode mode) {
        set.members &= ~bit_of(mode);
        return set;
    }

    static constexpr u32 bit_of(Mode mode) { return 1u << static_cast<int>(general_form(mode)); }

    u32 members = 0;
};

constexpr ModeSet alterable_control_modes = {Mode::indirect, Mode::displaced, Mode::indexed,
                                             Mode::absolute_word, Mode::absolute_long};
constexpr ModeSet control_modes = alterable_control_modes + Mode::pc_displaced + Mode::pc_indexed;
constexpr ModeSet alterable_memory_modes =
    alterable_control_modes + Mode::post_increment + Mode::pre_decrement;
constexpr ModeSet alterable_data_modes = alterable_memory_modes + Mode::data_register;
constexpr ModeSet data_modes = alterable_data_modes + Mode::pc_displaced + Mode::pc_indexed + Mode::immediate;
constexpr ModeSet all_modes = data_modes + Mode::address_register;

}  // namespace qova::m68k
