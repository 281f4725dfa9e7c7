// The region holds 68000 words in the host's byte order.
#include "drivers/neogeo/bios.h"

#include <array>

#include "base/bits.h"
#include "drivers/neogeo/board.h"
#include "machine/regions.h"

namespace qova {
namespace {

constexpr u16 nop = 0x4e71;
constexpr u16 jmp_absolute = 0x4ef9;
constexpr u16 jsr_relative = 0x4eba;

constexpr u32 territory_offset = 0x400;
constexpr u16 arcade_system = 0x8000;

struct BiosLayout {
    std::array<u32, 4> removed_instructions;  // each is two words long
    u32 boot_jump;
    u32 boot_address;
};

constexpr BiosLayout standard_layout = {{0x11b00, 0x11c14, 0x11c1c, 0x11c62}, 0x11b16, 0xc11b6a};
constexpr BiosLayout alternate_layout = {{0x10c2a, 0x10d3e, 0x10d46, 0x10d8c}, 0x10c40, 0xc10c94};
constexpr u32 card_manager_address = 0xc1500a;

bool neogeo_alt_bios = false;

u8* bios_word(u32 offset) {
    return &get_memory_region(REGION_USER1)[offset];
}

void patch(u32 offset, std::initializer_list<u32> words) {
    for (const u32 word : words) {
        store(bios_word(offset), static_cast<u16>(word));
        offset += 2;
    }
}

void patch_jump(u32 offset, u32 address) {
    patch(offset, {jmp_absolute, address >> 16, address & 0xffff});
}

}  // namespace

bool neogeo_bios_init() {
    memory_set_bank(bios_bank, get_memory_region(REGION_USER1));

    neogeo_alt_bios = load<u16>(bios_word(standard_layout.removed_instructions[0])) != jsr_relative;
    const BiosLayout& layout = neogeo_alt_bios ? alternate_layout : standard_layout;
    for (const u32 offset : layout.removed_instructions) patch(offset, {nop, nop});
    patch_jump(layout.boot_jump, layout.boot_address);
    return neogeo_alt_bios;
}

void neogeo_bios_set_territory(u16 territory) {
    patch(territory_offset, {arcade_system | (territory & 3u)});
}

void neogeo_bios_set_boot(bool card_manager) {
    if (neogeo_alt_bios) return;
    patch_jump(standard_layout.boot_jump, card_manager ? card_manager_address : standard_layout.boot_address);
}

}  // namespace qova
