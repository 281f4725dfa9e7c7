// Opcode patterns, written as the processor's manual draws them, and the compile-time loops that spread
// one pattern and one handler template over sizes, addressing modes and conditions.
#pragma once

#include <utility>

#include "base/types.h"
#include "cpu/m68k/condition.h"
#include "cpu/m68k/mode.h"
#include "cpu/m68k/shift.h"
#include "cpu/m68k/size.h"

namespace qova::m68k {

constexpr u32 opcode_count = 0x10000;

// The two places where an opcode names a register. The manual calls them Rx and Ry.
constexpr u32 x_field(u32 opcode) {
    return opcode >> 9 & 7;
}

constexpr u32 y_field(u32 opcode) {
    return opcode & 7;
}

// The set of opcodes whose bits under `mask` equal `match`.
class Encoding {
public:
    // Sixteen bits, from the top: a digit is fixed, a letter belongs to a field, spaces only group.
    consteval Encoding(const char* drawing) {
        for (; *drawing != '\0'; ++drawing) {
            if (*drawing == ' ') continue;
            mask_ = mask_ << 1 | (*drawing == '0' || *drawing == '1');
            match_ = match_ << 1 | (*drawing == '1');
        }
    }

    constexpr u32 mask() const { return mask_; }
    constexpr u32 match() const { return match_; }

    // Fixes the field of `width` bits whose lowest bit is `position`.
    constexpr Encoding with_field(int position, int width, auto value) const {
        const u32 field = ((1u << width) - 1) << position;
        Encoding narrowed = *this;
        narrowed.mask_ |= field;
        narrowed.match_ |= static_cast<u32>(value) << position & field;
        return narrowed;
    }

    constexpr Encoding with(Size size) const { return with_field(6, 2, size); }
    constexpr Encoding with(Condition condition) const { return with_field(8, 4, condition); }
    constexpr Encoding with(Mode mode) const { return with_mode(3, 0, mode); }

    // MOVE numbers the sizes in its own way, and holds a second mode with its fields swapped.
    constexpr Encoding with_move_size(Size size) const {
        constexpr u32 codes[] = {1, 3, 2};
        return with_field(12, 2, codes[static_cast<int>(size)]);
    }
    constexpr Encoding with_move_destination(Mode mode) const { return with_mode(6, 9, mode); }

    // ADDX, CMPM and their like imply their modes; only the byte forms through A7 fix a register.
    constexpr Encoding with_register_pair(Mode source, Mode destination) const {
        const Encoding narrowed = is_stack_byte(source) ? with_field(0, 3, 7) : *this;
        return is_stack_byte(destination) ? narrowed.with_field(9, 3, 7) : narrowed;
    }

    constexpr Encoding with_register_shift(Shift kind) const { return with_shift(3, kind); }
    constexpr Encoding with_memory_shift(Shift kind) const { return with_shift(9, kind); }

private:
    constexpr Encoding with_mode(int mode_position, int register_position, Mode mode) const {
        // Mode 7 has no register, and uses the register field to number five more modes.
        const int number = static_cast<int>(general_form(mode));
        if (number >= 7) return with_field(mode_position, 3, 7).with_field(register_position, 3, number - 7);
        const Encoding narrowed = with_field(mode_position, 3, number);
        return is_stack_byte(mode) ? narrowed.with_field(register_position, 3, 7) : narrowed;
    }

    constexpr Encoding with_shift(int type_position, Shift kind) const {
        return with_field(type_position, 2, static_cast<int>(kind) >> 1).with_field(8, 1, kind);
    }

    u32 mask_ = 0;
    u32 match_ = 0;
};

// Calls `visit` with every opcode whose bits under `mask` equal `match`.
constexpr void for_each_opcode(u32 mask, u32 match, auto visit) {
    const u32 free_bits = ~mask & (opcode_count - 1);
    u32 fields = 0;
    do {
        visit(match | fields);
        fields = (fields - free_bits) & free_bits;  // counts upward in the free bits alone
    } while (fields != 0);
}

// The loops below hand their values to a lambda as template arguments: []<Mode mode>() { ... }.
template <class Enum, int count>
constexpr void for_each_value(auto visit) {
    [&]<int... values>(std::integer_sequence<int, values...>) {
        (visit.template operator()<static_cast<Enum>(values)>(), ...);
    }
    (std::make_integer_sequence<int, count>{});
}

constexpr void for_each_size(auto visit) {
    for_each_value<Size, 3>(visit);
}

constexpr void for_word_and_long(auto visit) {
    visit.template operator()<Size::word>();
    visit.template operator()<Size::longword>();
}

constexpr void for_each_condition(auto visit) {
    for_each_value<Condition, condition_count>(visit);
}

// The byte forms through A7 come last, so that they take their opcodes from the general forms.
template <ModeSet modes, Size size>
constexpr void for_each_mode(auto visit) {
    for_each_value<Mode, mode_count>([&]<Mode mode>() {
        if constexpr (modes.contains(mode) && (size == Size::byte || !is_stack_byte(mode))) {
            visit.template operator()<mode>();
        }
    });
}

// Every size in every mode of the set: []<Size size, Mode mode>() { ... }.
template <ModeSet modes>
constexpr void for_each_form(auto visit) {
    for_each_size([&]<Size size>() {
        for_each_mode<modes, size>([&]<Mode mode>() { visit.template operator()<size, mode>(); });
    });
}

// Every source with every destination: []<Mode source, Mode destination>() { ... }.
template <ModeSet sources, ModeSet destinations, Size size>
constexpr void for_each_mode_pair(auto visit) {
    for_each_mode<sources, size>([&]<Mode source>() {
        for_each_mode<destinations, size>(
            [&]<Mode destination>() { visit.template operator()<source, destination>(); });
    });
}

}  // namespace qova::m68k
