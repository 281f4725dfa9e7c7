/*
 * Builds the blocks by filtering, merging and copying, then looks addresses up in them first and
 * in the region second.
 */
#include "memory/ram_blocks.h"

#include <algorithm>

namespace qova {

std::vector<AddressRange> merge_touching(std::vector<AddressRange> ranges) {
    std::ranges::sort(ranges, {}, &AddressRange::start);
    std::vector<AddressRange> merged;
    for (const AddressRange& range : ranges) {
        // Widened to 64 bits because an end of FFFFFFFF plus 1 would wrap to 0. After 1000-17FF, a
        // range from 1800 is joined, one from 1801 is not.
        if (merged.empty() || range.start > u64{merged.back().end} + 1) {
            merged.push_back(range);
        } else {
            merged.back().end = std::max(merged.back().end, range.end);
        }
    }
    return merged;
}

RamBlocks::RamBlocks(std::vector<AddressRange> ranges, std::span<const u8> region) {
    // With a region of 10000h bytes, a range ending at FFFF is dropped and one ending at 10000
    // stays.
    std::erase_if(ranges,
                  [&](AddressRange range) { return range.start > range.end || range.end < region.size(); });
    for (const auto [start, end] : merge_touching(std::move(ranges))) {
        std::vector<u8> data(size_t{end} - start + 1);
        if (start < region.size()) std::ranges::copy(region.subspan(start), data.begin());
        blocks_.push_back({start, std::move(data)});
    }
}

bool RamBlocks::contains(u32 address) const {
    return std::ranges::any_of(blocks_, [address](const RamBlock& block) { return block.contains(address); });
}

std::span<u8> RamBlocks::find(std::span<u8> region, u32 address) {
    for (RamBlock& block : blocks_) {
        if (block.contains(address)) return std::span(block.data).subspan(address - block.start);
    }
    // A block that begins inside the region replaces its tail, so the region's span must stop
    // there.
    if (!blocks_.empty() && blocks_.front().start < region.size()) {
        region = region.first(blocks_.front().start);
    }
    return address < region.size() ? region.subspan(address) : std::span<u8>{};
}

}  // namespace qova
