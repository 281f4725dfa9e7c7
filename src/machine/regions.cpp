/*
 * Finds, fills and empties the slots of `Machine->memory_region`, where find_region turns a slot
 * number or a region type into a slot for reading and for release.
 */
#include "machine/regions.h"

#include "machine/machine.h"

namespace qova {
namespace {

bool is_slot_number(int region) {
    return region >= 0 && region < max_memory_regions;
}

MemoryRegion* find_region(int region) {
    if (is_slot_number(region)) return &Machine->memory_region[region];
    for (MemoryRegion& slot : Machine->memory_region) {
        if (slot.type == region) return &slot;
    }
    return nullptr;
}

}  // namespace

std::span<u8> get_memory_region(int region) {
    MemoryRegion* slot = find_region(region);
    return slot ? slot->bytes : std::span<u8>{};
}

u32 get_memory_region_length(int region) {
    return static_cast<u32>(get_memory_region(region).size());
}

bool alloc_memory_region(int region, u32 length, u32 flags) {
    if (is_slot_number(region)) {
        // A slot chosen by number keeps its type and flags; only its bytes are replaced.
        Machine->memory_region[region].bytes = std::vector<u8>(length);
        return true;
    }
    for (MemoryRegion& slot : Machine->memory_region) {
        // A slot counts as free while it has no bytes, so a region of length 0 does not hold its
        // slot.
        if (slot.bytes.empty()) {
            slot = {std::vector<u8>(length), region, flags};
            return true;
        }
    }
    return false;
}

void release_memory_region(int region) {
    if (MemoryRegion* slot = find_region(region)) *slot = {};
}

}  // namespace qova
