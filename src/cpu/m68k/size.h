// The three operand sizes of the 68000 family, and how a value of one sits in a 32-bit register.
#pragma once

#include <type_traits>

#include "base/types.h"

namespace qova::m68k {

// In the order of the size field that most instructions carry in bits 7-6.
enum class Size { byte, word, longword };

template <Size size>
using Unsigned = std::conditional_t<size == Size::byte, u8, std::conditional_t<size == Size::word, u16, u32>>;

template <Size size>
using Signed = std::make_signed_t<Unsigned<size>>;

constexpr u32 bytes_in(Size size) {
    return 1u << static_cast<int>(size);
}

constexpr u32 bits_in(Size size) {
    return 8 * bytes_in(size);
}

constexpr u32 truncated(Size size, u32 value) {
    return value & (0xffffffffu >> (32 - bits_in(size)));
}

constexpr bool is_negative(Size size, u32 value) {
    return (value >> (bits_in(size) - 1) & 1) != 0;
}

constexpr i32 as_signed(Size size, u32 value) {
    if (size == Size::byte) return static_cast<i8>(value);
    if (size == Size::word) return static_cast<i16>(value);
    return static_cast<i32>(value);
}

constexpr u32 sign_extended(Size size, u32 value) {
    return static_cast<u32>(as_signed(size, value));
}

// A byte or word result replaces only the low end of a data register.
constexpr void merge(Size size, u32& data_register, u32 value) {
    data_register = (data_register & ~truncated(size, 0xffffffffu)) | truncated(size, value);
}

// Timing tables give one figure for bytes and words and another for longs.
constexpr int by_size(Size size, int byte_or_word, int longword) {
    return size == Size::longword ? longword : byte_or_word;
}

}  // namespace qova::m68k
