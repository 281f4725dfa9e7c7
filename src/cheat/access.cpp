/*
 * Reads and writes single bytes for cheats, and blocks for reading. A bus target goes through the
 * CPU interface; the others are resolved to a pointer into the EEPROM, a memory region or a block
 * of the write map. Where no such byte exists the pointer is null: a read then gives 0 and a write
 * is dropped.
 */
#include "cheat/access.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "chips/eeprom.h"
#include "cpu/cpuintrf.h"
#include "machine/machine.h"

namespace qova {
namespace {

u8* byte_at(std::span<u8> image, u32 offset) {
    return offset < image.size() ? &image[offset] : nullptr;
}

u8* map_block_byte(CpuAddress place) {
    // The first range that holds the address decides, both ends included, even if its block turns
    // out too short to have the byte.
    for (const MemoryWriteRange& range : Machine->machine_record->cpu[place.cpu].memory_write) {
        if (place.address >= range.start && place.address <= range.end) {
            return byte_at(range.base.bytes(), place.address - range.start);
        }
    }
    return nullptr;
}

// The only way into memory that does not lead through a CPU's bus. Null where there is no such byte.
u8* image_byte(CheatTarget target, CpuAddress place) {
    if (target == CheatTarget::eeprom) return byte_at(eeprom_contents(), place.address);

    // This also turns away a CPU that the machine does not have.
    const int width = cpunum_databus_width(place.cpu);
    if (width != 8 && width != 16 && width != 32) {
        error_log_printf("poke_endian_fix: cpu %d databus width (%d) unsupported\n", place.cpu, width);
        return nullptr;
    }
    if (target == CheatTarget::map_block) return map_block_byte(place);
    return byte_at(get_memory_region(REGION_CPU1 + place.cpu), place.address);
}

}  // namespace

CpuAddress masked_address(int cpu, u32 address) {
    return {cpu, address & cpunum_address_mask(cpu)};
}

std::string address_text(CpuAddress place) {
    // Four address bits to a hex digit, rounded up: 16 bits give 4 digits, 17 give 5. The minimum
    // is one digit.
    const int digits = std::max((cpunum_address_bits(place.cpu) + 3) / 4, 1);
    return string_printf("%.*X", digits, place.address);
}

u8 cheat_peek(CheatTarget target, CpuAddress place) {
    if (target == CheatTarget::bus) return cpunum_read_byte(place.cpu, place.address);
    const u8* byte = image_byte(target, place);
    return byte ? *byte : 0;
}

void cheat_poke(CheatTarget target, CpuAddress place, u8 value) {
    if (target == CheatTarget::bus) {
        cpunum_write_byte(place.cpu, place.address, value);
    } else if (u8* byte = image_byte(target, place)) {
        *byte = value;
    }
}

void cheat_read_block(CpuAddress first, std::span<u8> bytes) {
    if (first.cpu >= cpu_count) {
        std::ranges::fill(bytes, 0);
        return;
    }
    // The reader is called directly, so the CPU's context must be in force throughout the loop.
    // Masking each address makes a block that passes the top go on at 0: with 16 address bits,
    // 0xFFFF is followed by 0.
    const ScopedCpuContext context(first.cpu);
    const auto read_byte = cpunum_interface(first.cpu).read_byte;
    const u32 mask = cpunum_address_mask(first.cpu);
    for (u8& byte : bytes) byte = read_byte(first.address++ & mask);
}

}  // namespace qova
