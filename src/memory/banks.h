// The memory system's own bookkeeping of the banks. What drivers use of them is in memory/memory.h.
#pragma once

#include "machine/address_map.h"

namespace qova {

// Frees and empties all banks.
void banks_reset();

// Keeps a bank that a map names from being taken for sparse RAM.
void bank_reserve(int bank);

// The bank through which a CPU reaches its RAM at `start`, beyond its region. Running out is fatal.
StaticHandler bank_for_sparse_ram(int cpu, u32 start);

// Records where a bank's range was last entered into a read table or a write table.
void bank_set_read_offset(int bank, u32 start);
void bank_set_write_offset(int bank, u32 start);

}  // namespace qova
