// The memory system as the life cycle and the drivers see it. CPU cores use memory/bus.h.
//
// Memory that a CPU reaches directly (its region, RAM, banks) holds each bus word in the host's byte order.
// On a little-endian host, byte `a` of a big-endian 16-bit bus therefore lies at `a ^ 1`.
#pragma once

#include <array>
#include <span>

#include "machine/address_map.h"
#include "machine/machine_record.h"

namespace qova {

constexpr int no_cpu = -1;

// The number of the CPU that is running or being operated on. The CPU interface sets it.
inline int active_cpu = no_cpu;

// What the memory system has to know about a CPU.
struct CpuBus {
    int data_bits = 0;
    int address_bits = 0;
    u32 port_address_mask = 0;
    u32 (*program_counter)() = nullptr;  // for the log; asked only while the CPU is active
};

// Every port space has this many address bits.
constexpr int port_address_bits = 16;

// Builds the tables from the maps of the running machine's CPUs, and registers their RAM for save states:
// `memory_init(cpu_buses())`. When a map does not suit its CPU, it says so and fails.
[[nodiscard]] bool memory_init(std::span<const CpuBus> buses);
void memory_release();

// Turns the buses and the opcode window to a CPU.
void memory_set_active_cpu(int cpu);

// The memory behind an address, from there to the end of its region or RAM block. Empty when there is none.
std::span<u8> memory_find_ram_base(int cpu, u32 address);

// Shows `memory` through a bank, from the first address of the bank's range. It takes effect at once, also
// for a CPU that is executing from the bank. Past the end of `memory`, reads give 0 and writes are dropped.
//
// A save state holds the contents of each bank that a write map names, and nothing of the other banks. Which
// memory a bank shows is for the driver to save, and to set again from a post-load function.
void memory_set_bank(int bank, std::span<u8> memory);
std::span<u8> bank_base(int bank);

// Send the accesses to a bank on the 8-bit buses elsewhere, `offset` bytes further on.
void memory_set_bank_read_handler(int bank, u32 offset, ReadHandler handler);
void memory_set_bank_write_handler(int bank, u32 offset, WriteHandler handler);

// These enter one more range, over what the maps have there, and return the memory behind its start. Using
// one on a CPU of another data width is fatal.
std::span<u8> install_mem_read_handler(int cpu, u32 start, u32 end, ReadHandler handler);
std::span<u8> install_mem_read16_handler(int cpu, u32 start, u32 end, ReadHandler handler);
std::span<u8> install_mem_read32_handler(int cpu, u32 start, u32 end, ReadHandler handler);
std::span<u8> install_mem_write_handler(int cpu, u32 start, u32 end, WriteHandler handler);
std::span<u8> install_mem_write16_handler(int cpu, u32 start, u32 end, WriteHandler handler);
std::span<u8> install_mem_write32_handler(int cpu, u32 start, u32 end, WriteHandler handler);
void install_port_read_handler(int cpu, u32 start, u32 end, ReadHandler handler);
void install_port_read16_handler(int cpu, u32 start, u32 end, ReadHandler handler);
void install_port_read32_handler(int cpu, u32 start, u32 end, ReadHandler handler);
void install_port_write_handler(int cpu, u32 start, u32 end, WriteHandler handler);
void install_port_write16_handler(int cpu, u32 start, u32 end, WriteHandler handler);
void install_port_write32_handler(int cpu, u32 start, u32 end, WriteHandler handler);

// For each CPU, the addresses from the start up to but not including the end, where data addressed relative
// to the program counter is encrypted like the code and has to come from the opcode image.
inline std::array<u32, max_cpus> encrypted_range_start{};
inline std::array<u32, max_cpus> encrypted_range_end{};
void memory_set_encrypted_range(int cpu, u32 start, u32 end);

}  // namespace qova
