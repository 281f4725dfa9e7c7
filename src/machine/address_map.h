// How a driver describes what a CPU finds at each address: tables of ranges, each served by plain memory or
// by one of the driver's functions.
#pragma once

#include <span>
#include <variant>

#include "base/bits.h"
#include "base/types.h"

namespace qova {

// A handler has the width of its CPU's data bus. The offset counts bus words from the start of the range.
// `mem_mask` has a 1 in every bit that the access does NOT touch, so it is 0 for a whole word.
using ReadHandler8 = u8 (*)(u32 offset);
using ReadHandler16 = u16 (*)(u32 offset, u16 mem_mask);
using ReadHandler32 = u32 (*)(u32 offset, u32 mem_mask);
using WriteHandler8 = void (*)(u32 offset, u8 data);
using WriteHandler16 = void (*)(u32 offset, u16 data, u16 mem_mask);
using WriteHandler32 = void (*)(u32 offset, u32 data, u32 mem_mask);

// Stores the bits of `data` that the access touches, and keeps the others.
template <class Word>
constexpr void combine_data(Word& word, Word data, Word mem_mask) {
    word = replace_bits(data, word, mem_mask);
}

// The handlers that the memory system brings along.
enum StaticHandler : u8 {
    HANDLER_NONE = 0,
    HANDLER_BANK1 = 1,  // a bank shows whatever memory the driver last gave to memory_set_bank()
    HANDLER_BANK24 = 24,
    HANDLER_RAM = 25,     // the CPU's region at the same address, or zeroed memory beyond its end
    HANDLER_ROM = 26,     // read like RAM; a write is logged and dropped
    HANDLER_RAMROM = 27,  // RAM whose writes reach the opcode image too
    HANDLER_NOP = 28,     // reads as 0 and ignores writes
    HANDLER_UNMAPPED = 31,
};

constexpr int max_banks = HANDLER_BANK24;

// Banks are numbered from 1.
constexpr StaticHandler bank(int number) {
    return static_cast<StaticHandler>(number);
}

constexpr bool is_bank(int handler) {
    return handler >= HANDLER_BANK1 && handler <= HANDLER_BANK24;
}

constexpr bool is_region_memory(int handler) {
    return handler == HANDLER_RAM || handler == HANDLER_ROM || handler == HANDLER_RAMROM;
}

using ReadHandler = std::variant<StaticHandler, ReadHandler8, ReadHandler16, ReadHandler32>;
using WriteHandler = std::variant<StaticHandler, WriteHandler8, WriteHandler16, WriteHandler32>;

// HANDLER_NONE for a function.
template <class... Functions>
constexpr StaticHandler static_handler_of(const std::variant<StaticHandler, Functions...>& handler) {
    const StaticHandler* number = std::get_if<StaticHandler>(&handler);
    return number ? *number : HANDLER_NONE;
}

// The address of a driver's std::span<u8>, <u16> or <u32>, which the memory system points at the memory
// behind a range. Such memory is part of a save state.
class BaseVariable {
public:
    constexpr BaseVariable() = default;
    template <class Word>
    constexpr BaseVariable(std::span<Word>* variable) : variable_(variable) {}

    constexpr explicit operator bool() const { return variable_.index() != 0; }

    // What the variable holds now; empty when there is no variable.
    std::span<u8> bytes() const;
    void assign(std::span<u8> memory) const;

private:
    std::variant<std::monostate, std::span<u8>*, std::span<u16>*, std::span<u32>*> variable_;
};

// Ranges are in bytes (or port numbers), and include both ends.

struct MemoryReadRange {
    u32 start;
    u32 end;
    ReadHandler handler;
};

struct MemoryWriteRange {
    u32 start;
    u32 end;
    WriteHandler handler;
    BaseVariable base = {};
    u32* size = nullptr;  // receives the length of the range
};

struct PortReadRange {
    u32 start;
    u32 end;
    ReadHandler handler;
};

struct PortWriteRange {
    u32 start;
    u32 end;
    WriteHandler handler;
};

// A table of ranges. Where two overlap, the earlier one wins.
template <class Range>
class AddressMap : public std::span<const Range> {
public:
    constexpr AddressMap() = default;

    // A board that leaves the upper address lines unconnected says how many it decodes.
    template <class Table>
    constexpr AddressMap(const Table& ranges, int address_bits = 32)
        : std::span<const Range>(ranges), address_bits_(address_bits) {}

    constexpr int address_bits() const { return address_bits_; }

private:
    int address_bits_ = 32;
};

}  // namespace qova
