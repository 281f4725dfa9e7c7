// The memory regions of the running machine: the blocks that ROM images are loaded into.
#pragma once

#include <span>
#include <vector>

#include "base/types.h"

namespace qova {

constexpr int max_memory_regions = 32;

// Region types. Each family has eight members, numbered on from its first.
constexpr int REGION_CPU1 = 0x81;  // code and data of CPU 0
constexpr int REGION_CPU2 = 0x82;
constexpr int REGION_GFX1 = 0x89;
constexpr int REGION_GFX2 = 0x8a;
constexpr int REGION_GFX3 = 0x8b;
constexpr int REGION_GFX4 = 0x8c;
constexpr int REGION_PROMS = 0x91;  // the only one of its family
constexpr int REGION_SOUND1 = 0x92;
constexpr int REGION_SOUND2 = 0x93;
constexpr int REGION_USER1 = 0x9a;
constexpr int REGION_USER2 = 0x9b;
constexpr int REGION_USER8 = 0xa1;

struct MemoryRegion {
    std::vector<u8> bytes;  // empty in a free slot
    int type = 0;
    u32 flags = 0;  // those of the ROM definition
};

// In all of these, `region` is a region type or, below 32, the number of a slot.

// Empty when there is no such region.
std::span<u8> get_memory_region(int region);
u32 get_memory_region_length(int region);

// The new region is zeroed. Fails when every slot is taken.
[[nodiscard]] bool alloc_memory_region(int region, u32 length, u32 flags);
void release_memory_region(int region);

}  // namespace qova
