// Enters one range of a map into a CPU's tables, over whatever was there.
#pragma once

#include "machine/address_map.h"

namespace qova {

void table_assign_range(int cpu, const MemoryReadRange& range);
void table_assign_range(int cpu, const MemoryWriteRange& range);
void table_assign_range(int cpu, const PortReadRange& range);
void table_assign_range(int cpu, const PortWriteRange& range);

// 1, 2 and 3 stand for 8, 16 and 32 data bits.
constexpr u32 width_code_of_bus(int data_bits) {
    return data_bits / 16 + 1;
}

// The alternatives of a handler stand in the same order, after the static handlers, which suit any bus.
template <class Handler>
bool handler_suits_bus(const Handler& handler, int data_bits) {
    return handler.index() == 0 || handler.index() == width_code_of_bus(data_bits);
}

}  // namespace qova
