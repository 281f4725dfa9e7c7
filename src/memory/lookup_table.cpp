/*
 * Keeps a one-byte handler number for each bus word of an address space in a two-level array,
 * alongside a list of the ranges as they were entered. Filling a range updates both: the list
 * first, then the array block by block, where a partly covered block goes through a subtable.
 * Finding the stretch around an address uses the list alone.
 */
#include "memory/lookup_table.h"

#include <algorithm>

#include "base/log.h"
#include "machine/address_map.h"

namespace qova {

LookupTable::LookupTable(LookupGeometry geometry)
    : entries_(size_t{1} << geometry.level1_bits, HANDLER_UNMAPPED), geometry_(geometry) {
    const int address_bits = geometry.level1_bits + geometry.level2_bits + geometry.unit_shift;
    fills_.push_back({0, address_mask_of(address_bits), HANDLER_UNMAPPED});
}

void LookupTable::fill_range(u32 start, u32 end, u8 number) {
    end = std::min(end, fills_.front().end);
    if (start > end) return;

    const u32 byte_in_word = (1u << geometry_.unit_shift) - 1;
    fills_.push_back({start & ~byte_in_word, end | byte_in_word, number});

    // With 16 words to a block on an 8-bit bus, 0x1008 to 0x102f fills words 8 to 15 of block
    // 0x100 through a subtable, then blocks 0x101 and 0x102 whole.
    const u32 first_block = geometry_.block_of(start);
    const u32 last_block = geometry_.block_of(end);
    for (u32 block = first_block; block <= last_block; ++block) {
        const u32 first_word = block == first_block ? geometry_.word_in_block(start) : 0;
        const u32 end_word =
            block == last_block ? geometry_.word_in_block(end) + 1 : geometry_.words_per_block();
        fill_block(block, first_word, end_word - first_word, number);
    }
}

// The newest range that holds the address serves it. Ranges entered after that one can only narrow it.
LookupTable::Run LookupTable::run_around(u32 address) const {
    // If 0x1000-0x1fff was entered before 0x1800-0x18ff, a query for 0x1400 first cuts the end to
    // 0x17ff, then meets the older range and returns 0x1000-0x17ff.
    Run run = fills_.front();
    for (auto fill = fills_.rbegin(); fill != fills_.rend(); ++fill) {
        if (fill->end < address) {
            run.start = std::max(run.start, fill->end + 1);
        } else if (fill->start > address) {
            run.end = std::min(run.end, fill->start - 1);
        } else {
            return {std::max(run.start, fill->start), std::min(run.end, fill->end), fill->number};
        }
    }
    return run;
}

void LookupTable::fill_block(u32 block, u32 first_word, u32 word_count, u8 number) {
    if (word_count == geometry_.words_per_block()) {
        entries_[block] = number;
    } else {
        // Fetched before the address of an element is taken, because a new subtable resizes
        // `entries_` and may move it.
        const u32 subtable = subtable_for(block);
        std::fill_n(&entries_[subtable + first_word], word_count, number);
    }
}

// A new subtable starts out saying for every word what the first level said for the whole block.
u32 LookupTable::subtable_for(u32 block) {
    const u8 entry = entries_[block];
    if (entry < first_subtable) {
        if (first_subtable + subtable_count_ == lookup_entry_values) {
            fatal_error("error: ran out of memory subtables\n");
        }
        entries_.resize(entries_.size() + geometry_.words_per_block(), entry);
        entries_[block] = static_cast<u8>(first_subtable + subtable_count_++);
    }
    return geometry_.subtable_start(entries_[block]);
}

}  // namespace qova
