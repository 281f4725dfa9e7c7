// Bit fields and byte order.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstring>
#include <span>
#include <type_traits>

#include "base/types.h"

namespace qova {

constexpr bool host_is_little_endian = std::endian::native == std::endian::little;

template <std::integral T>
constexpr bool bit(T value, int index) {
    return (value >> index) & 1;
}

// The `count` bits of `value` from bit `first` up; `count` is below 32.
constexpr u32 bits(u32 value, int first, int count) {
    return (value >> first) & ((1u << count) - 1);
}

// `value` with the bits under `mask` taken from `source`.
template <std::unsigned_integral T>
constexpr T replace_bits(T value, T source, T mask) {
    return static_cast<T>((value & ~mask) | (source & mask));
}

// The low `count` bits of `value` as a signed number.
constexpr i32 sign_extend(u32 value, int count) {
    return static_cast<i32>(value << (32 - count)) >> (32 - count);
}

template <std::unsigned_integral T>
constexpr T byte_swap(T value) {
    if constexpr (sizeof(T) == 2) return __builtin_bswap16(value);
    if constexpr (sizeof(T) == 4) return __builtin_bswap32(value);
    if constexpr (sizeof(T) == 8) return __builtin_bswap64(value);
    return value;
}

// The whole host-order words of suitably aligned memory.
template <std::integral Word>
std::span<Word> view_as(std::span<u8> memory) {
    return {reinterpret_cast<Word*>(memory.data()), memory.size() / sizeof(Word)};
}

// The bytes of values as they lie in memory.
template <class T>
auto view_as_bytes(std::span<T> values) {
    using Byte = std::conditional_t<std::is_const_v<T>, const u8, u8>;
    return std::span(reinterpret_cast<Byte*>(values.data()), values.size_bytes());
}

// Loads and stores at any alignment: in host order, little-endian and big-endian.

template <class T>
T load(const void* from) {
    T value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

template <class T>
void store(void* to, T value) {
    std::memcpy(to, &value, sizeof value);
}

// Of a value that does not lie wholly inside `memory`, the bytes outside read as 0 and are not stored.

template <std::unsigned_integral T>
T load_within(std::span<const u8> memory, size_t offset) {
    if (offset + sizeof(T) <= memory.size()) return load<T>(&memory[offset]);
    T value = 0;
    if (offset < memory.size()) std::memcpy(&value, &memory[offset], memory.size() - offset);
    return value;
}

template <std::unsigned_integral T>
void store_within(std::span<u8> memory, size_t offset, T value) {
    if (offset + sizeof(T) <= memory.size()) return store<T>(&memory[offset], value);
    if (offset < memory.size()) std::memcpy(&memory[offset], &value, memory.size() - offset);
}

template <std::unsigned_integral T>
T load_le(const void* from) {
    return host_is_little_endian ? load<T>(from) : byte_swap(load<T>(from));
}

template <std::unsigned_integral T>
T load_be(const void* from) {
    return host_is_little_endian ? byte_swap(load<T>(from)) : load<T>(from);
}

template <std::unsigned_integral T>
void store_le(void* to, T value) {
    store<T>(to, host_is_little_endian ? value : byte_swap(value));
}

template <std::unsigned_integral T>
void store_be(void* to, T value) {
    store<T>(to, host_is_little_endian ? byte_swap(value) : value);
}

// Changes the byte order of every whole word of `word_size` bytes.
inline void reverse_words(std::span<u8> bytes, size_t word_size) {
    for (; bytes.size() >= word_size; bytes = bytes.subspan(word_size)) {
        std::ranges::reverse(bytes.first(word_size));
    }
}

}  // namespace qova
