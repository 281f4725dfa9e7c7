// The 68020 core's bus adapters, which split a word or long that is not aligned into accesses that are.
#include "cpu/m68020/bus.h"

#include "memory/bus.h"

namespace qova {

namespace {

// An odd address takes two byte reads. The high byte is read in a statement of its own because C++
// leaves the order of the operands of | open, and a device may notice the order.
template <class Bus>
u16 m68020_read16(u32 address) {
    if (address % 2 == 0) return Bus::read_word(address);
    const u32 high = Bus::read_byte(address);
    return static_cast<u16>(high << 8 | Bus::read_byte(address + 1));
}

template <class Bus>
u32 m68020_read32(u32 address) {
    if (address % 4 == 0) return Bus::read_dword(address);
    if (address % 2 == 0) {
        const u32 high = Bus::read_word(address);
        return high << 16 | Bus::read_word(address + 2);
    }
    // With an odd address, address + 1 is even, so the middle two bytes can go as one word: a long
    // at 0x1001 is read as a byte at 0x1001, a word at 0x1002 and a byte at 0x1004.
    const u32 high = Bus::read_byte(address);
    const u32 middle = Bus::read_word(address + 1);
    return high << 24 | middle << 8 | Bus::read_byte(address + 3);
}

template <class Bus>
void m68020_write16(u32 address, u16 value) {
    if (address % 2 == 0) return Bus::write_word(address, value);
    Bus::write_byte(address, static_cast<u8>(value >> 8));
    Bus::write_byte(address + 1, static_cast<u8>(value));
}

template <class Bus>
void m68020_write32(u32 address, u32 value) {
    if (address % 4 == 0) {
        Bus::write_dword(address, value);
    } else if (address % 2 == 0) {
        Bus::write_word(address, static_cast<u16>(value >> 16));
        Bus::write_word(address + 2, static_cast<u16>(value));
    } else {
        Bus::write_byte(address, static_cast<u8>(value >> 24));
        // The cast drops the top byte, already written: 0x12345678 goes out as 0x12, 0x3456 and
        // 0x78.
        Bus::write_word(address + 1, static_cast<u16>(value >> 8));
        Bus::write_byte(address + 3, static_cast<u8>(value));
    }
}

// Bytes need no splitting, so those two callbacks go straight to the bus.
template <class Bus>
constexpr M68kMemoryInterface interface_to = {
    .opcode_xor = 2,
    .read8 = Bus::read_byte,
    .read16 = m68020_read16<Bus>,
    .read32 = m68020_read32<Bus>,
    .write8 = Bus::write_byte,
    .write16 = m68020_write16<Bus>,
    .write32 = m68020_write32<Bus>,
    .change_pc = m68k_change_pc,
};

}  // namespace

constinit const M68kMemoryInterface m68020_memory_interface_a24 = interface_to<BusD32beA24>;
constinit const M68kMemoryInterface m68020_memory_interface_a32 = interface_to<BusD32beA32>;

M68kMemoryInterface m68020_memory_interface;

u32 m68020::read_opcode_word(u32 address) {
    // An odd address gives the word that contains it: 0x1001 reads from 0x1000.
    address &= ~1u;
    // The record has no field for the bus width, so its byte reader identifies it. A record with
    // any other reader fetches through the 32-bit bus.
    const bool has_24_bits = m68020_memory_interface.read8 == m68020_memory_interface_a24.read8;
    return has_24_bits ? BusD32beA24::fetch_opcode(address) : BusD32beA32::fetch_opcode(address);
}

}  // namespace qova
