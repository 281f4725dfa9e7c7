// Memory for the ranges of a CPU's maps that its region does not cover.
#pragma once

#include <span>
#include <vector>

#include "base/types.h"

namespace qova {

// Addresses, both ends included.
struct AddressRange {
    u32 start;
    u32 end;
};

// The same addresses in order, with ranges that overlap or adjoin made one.
std::vector<AddressRange> merge_touching(std::vector<AddressRange> ranges);

class RamBlocks {
public:
    RamBlocks() = default;

    // Ranges that touch share a block. One that begins inside the region and ends beyond it lies in a block
    // as a whole, which starts out as a copy of that end of the region. All other bytes start as zeros.
    RamBlocks(std::vector<AddressRange> ranges, std::span<const u8> region);

    bool contains(u32 address) const;

    // The memory from an address to the end of its block or, outside the blocks, of the region.
    std::span<u8> find(std::span<u8> region, u32 address);

private:
    struct RamBlock {
        u32 start;
        std::vector<u8> data;

        bool contains(u32 address) const { return address >= start && address - start < data.size(); }
    };

    std::vector<RamBlock> blocks_;  // in address order
};

}  // namespace qova
