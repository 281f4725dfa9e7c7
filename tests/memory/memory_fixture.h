// The memory system alone, with one CPU's bus and no core behind it.
#pragma once

#include <gtest/gtest.h>

#include "machine/regions.h"
#include "memory/bus.h"
#include "support/bare_machine.h"

namespace qova {

class MemoryTest : public testing::Test {
protected:
    ~MemoryTest() override { active_cpu = no_cpu; }

    // The log shows the program counter as 00001234.
    bool start(int data_bits, int address_bits) {
        const CpuBus buses[] = {{data_bits, address_bits, 0xffff, [] { return u32{0x1234}; }}};
        if (!memory_init(buses)) return false;
        active_cpu = 0;
        memory_set_active_cpu(0);
        return true;
    }

    // Each byte holds the number of its 256-byte page.
    std::span<u8> add_paged_region(u32 length) {
        const std::span<u8> region = machine.add_region(REGION_CPU1, length);
        for (u32 i = 0; i < length; ++i) region[i] = static_cast<u8>(i >> 8);
        return region;
    }

    BareMachine machine;
    DeclaredCpu& cpu = machine.board.cpu[0];
};

}  // namespace qova
