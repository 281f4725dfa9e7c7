// A Z80 on 64 KB of RAM, switched in and ready to be driven through its own functions.
#pragma once

#include <algorithm>
#include <optional>

#include "cpu/cpuintrf.h"
#include "cpu/z80/z80.h"
#include "machine/regions.h"
#include "support/bare_machine.h"

namespace qova {

class Z80Machine {
public:
    explicit Z80Machine(AddressMap<PortReadRange> inputs = {}, AddressMap<PortWriteRange> outputs = {}) {
        static constexpr MemoryReadRange read_map[] = {{0x0000, 0xffff, HANDLER_RAM}};
        static constexpr MemoryWriteRange write_map[] = {{0x0000, 0xffff, HANDLER_RAM}};
        machine_.board.cpu[0] = {
            CPU_Z80 | CPUFLAG_16BIT_PORTS, 4'000'000, read_map, write_map, inputs, outputs};
        ram = machine_.add_region(REGION_CPU1, 0x10000);
        machine_.start();
        switched_in_.emplace(0);
    }

    // Places code at address 0 and points the CPU at it.
    void load(std::span<const u8> code) {
        std::ranges::copy(code, ram.begin());
        z80_set_reg(Z80_PC, 0);
    }

    std::span<u8> ram;

private:
    BareMachine machine_;
    std::optional<ScopedCpuContext> switched_in_;
};

}  // namespace qova
