/*
 * Frees the blocks of tracked_malloc level by level, from the newest end of one list.
 */
#include "machine/resources.h"

#include <cstdio>
#include <vector>

#include "base/bits.h"

namespace qova {
namespace {

// Lies just before the caller's bytes, where writing before their start damages it.
constexpr u32 guard_word = 0xbaadf00d;
// The header is one full alignment unit, so the caller's bytes keep the alignment of the vector's
// storage. If that is 16, the guard fills bytes 12 to 15.
constexpr size_t header_size = alignof(std::max_align_t);
constexpr size_t guard_offset = header_size - sizeof guard_word;

struct TrackedBlock {
    int level;
    std::vector<u8> bytes;
};

struct Resources {
    int resource_level = 0;
    std::vector<TrackedBlock> tracked_block_list;  // newest last
} resources;

}  // namespace

void resource_level_push() {
    ++resources.resource_level;
}

void resource_level_pop() {
    std::vector<TrackedBlock>& blocks = resources.tracked_block_list;
    while (!blocks.empty() && blocks.back().level == resources.resource_level) {
        if (load<u32>(&blocks.back().bytes[guard_offset]) != guard_word) {
            std::fputs("Can't free all memory due to memory corruption\n", stderr);
            break;
        }
        blocks.pop_back();
    }
    --resources.resource_level;
}

std::span<u8> tracked_malloc(size_t size) {
    resources.tracked_block_list.push_back({resources.resource_level, std::vector<u8>(header_size + size)});
    // The span points into the vector's own storage, which stays in place when the list grows and
    // moves its blocks.
    const std::span<u8> bytes = resources.tracked_block_list.back().bytes;
    store(&bytes[guard_offset], guard_word);
    return bytes.subspan(header_size);
}

}  // namespace qova
