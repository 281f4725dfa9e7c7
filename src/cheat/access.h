// How cheats reach the machine's memory. Their addresses come from strangers' files: one that leads
// nowhere reads as 0 and takes no write.
#pragma once

#include <span>
#include <string>

#include "cheat/codes.h"

namespace qova {

struct CpuAddress {
    int cpu = 0;
    u32 address = 0;

    bool operator==(const CpuAddress&) const = default;
};

// The address is cut to the width of the CPU's address bus.
CpuAddress masked_address(int cpu, u32 address);

// In hexadecimal, with as many digits as that bus needs.
std::string address_text(CpuAddress place);

u8 cheat_peek(CheatTarget target, CpuAddress place);
void cheat_poke(CheatTarget target, CpuAddress place, u8 value);

// Reads through the memory map from `first` on, switching to the CPU only once.
void cheat_read_block(CpuAddress first, std::span<u8> bytes);

}  // namespace qova
