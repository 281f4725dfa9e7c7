// The two-level table that gives every bus word of an address space a one-byte handler number.
//
// The first level has an entry for each block of addresses. Only a block that a range boundary splits gets a
// subtable, with an entry for each of its bus words.
#pragma once

#include <vector>

#include "base/types.h"

namespace qova {

// Handler numbers below this are the StaticHandlers.
constexpr int first_installed_handler = 32;
// A first-level entry from here up names a subtable instead of a handler.
constexpr int first_subtable = 192;
constexpr int lookup_entry_values = 256;

// The mask of the low 1 to 32 bits of an address; 0 counts as 32.
constexpr u32 address_mask_of(int address_bits) {
    return 0xffffffff >> ((32 - address_bits) % 32);
}

struct LookupGeometry {
    int unit_shift = 0;  // from a byte address to the number of a bus word
    int level1_bits = 0;
    int level2_bits = 0;

    static constexpr LookupGeometry of_bus(int data_bits, int address_bits) {
        const int unit_shift = data_bits / 16;
        const int effective_bits = address_bits - unit_shift;
        const int level1_bits = effective_bits < 20 ? 12 : (effective_bits + 4) / 2;
        return {unit_shift, level1_bits, effective_bits - level1_bits};
    }

    constexpr u32 block_of(u32 address) const { return address >> (level2_bits + unit_shift); }
    constexpr u32 words_per_block() const { return 1u << level2_bits; }
    constexpr u32 word_in_block(u32 address) const {
        return (address >> unit_shift) & (words_per_block() - 1);
    }

    // The subtables follow the first level in one array.
    constexpr u32 subtable_start(u8 entry) const {
        return (1u << level1_bits) + ((entry - first_subtable) << level2_bits);
    }
};

class LookupTable {
public:
    // Addresses, both ends included, that share a handler number.
    struct Run {
        u32 start;
        u32 end;
        u8 number;
    };

    LookupTable() = default;
    // Everything starts unmapped.
    explicit LookupTable(LookupGeometry geometry);

    // Enters a range, widened to whole bus words and cut off at the end of the space.
    void fill_range(u32 start, u32 end, u8 number);

    // A stretch around `address` that is all served by the same handler.
    Run run_around(u32 address) const;

    // The buses pass the table's geometry in as a constant, which folds the shifts into their code.

    u8 level1_entry(LookupGeometry geometry, u32 address) const {
        return entries_[geometry.block_of(address)];
    }

    u8 number_at(LookupGeometry geometry, u32 address) const {
        const u8 entry = level1_entry(geometry, address);
        if (entry < first_subtable) return entry;
        return entries_[geometry.subtable_start(entry) + geometry.word_in_block(address)];
    }

private:
    void fill_block(u32 block, u32 first_word, u32 word_count, u8 number);
    u32 subtable_for(u32 block);

    std::vector<u8> entries_;
    LookupGeometry geometry_;
    int subtable_count_ = 0;
    // Every range as it was entered, oldest first; the very first is the whole space. The table itself
    // knows only each word's number, but the opcode window also needs where the stretch around the program
    // counter begins and ends, and a pass over these few ranges tells that without walking the table word
    // by word.
    std::vector<Run> fills_;
};

}  // namespace qova
