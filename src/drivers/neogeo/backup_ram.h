// The battery-backed RAM that holds the BIOS's settings and bookkeeping, and its write lock.
#pragma once

#include <optional>
#include <span>

#include "files/file.h"

namespace qova {

// 64 KB, which the memory system provides and puts in the save states.
inline std::span<u16> neogeo_sram;

// Some games stop when they read back a 1 that they wrote to one particular word, so such a write to the
// `guard_word` is dropped.
void neogeo_sram_init(std::optional<u32> guard_word);

u16 neogeo_sram_read(u32 offset, u16 mem_mask);
void neogeo_sram_write(u32 offset, u16 data, u16 mem_mask);
void neogeo_sram_lock(u32 offset, u16 data, u16 mem_mask);
void neogeo_sram_unlock(u32 offset, u16 data, u16 mem_mask);

// Loads or saves the first 8 KB. Loading also reads the current memory card.
void neogeo_nvram(FakeFileHandle* file, bool write);

}  // namespace qova
