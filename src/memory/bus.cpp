/*
 * Finds the address width of a memory bus by comparing the given byte reader with that of each bus
 * in a table.
 */
#include "memory/bus.h"

namespace qova {

std::optional<int> readmem_to_bits(u8 (*read_byte)(u32 address)) {
    struct Row {
        u8 (*read_byte)(u32 address);
        int address_bits;
    };
    // Each bus is its own template instance with its own read_byte, so the pointer identifies it.
    // A new bus needs a row here, or its reader gives nullopt.
    static constexpr Row rows[] = {
        {BusD8A16::read_byte, 16},    {BusD8A20::read_byte, 20},    {BusD8A21::read_byte, 21},
        {BusD8A24::read_byte, 24},    {BusD16beA16::read_byte, 16}, {BusD16beA24::read_byte, 24},
        {BusD16beA32::read_byte, 32}, {BusD16leA16::read_byte, 16}, {BusD16leA17::read_byte, 17},
        {BusD16leA24::read_byte, 24}, {BusD16leA29::read_byte, 29}, {BusD16leA32::read_byte, 32},
        {BusD32beA18::read_byte, 18}, {BusD32beA24::read_byte, 24}, {BusD32beA29::read_byte, 29},
        {BusD32beA32::read_byte, 32}, {BusD32leA26::read_byte, 26}, {BusD32leA29::read_byte, 29},
        {BusD32leA32::read_byte, 32},
    };
    for (const Row& row : rows) {
        if (row.read_byte == read_byte) return row.address_bits;
    }
    return std::nullopt;
}

}  // namespace qova
