// The region holds 68000 words in the host's byte order.
#include "drivers/neogeo/bios.h"

#include <array>

#include "base/bits.h"
#include "base/log.h"
#include "drivers/neogeo/board.h"
#include "machine/regions.h"

namespace qova {
namespace {

constexpr u16 nop = 0x4e71;
constexpr u16 jmp_absolute = 0x4ef9;
constexpr u16 jsr_relative = 0x4eba;

constexpr u32 territory_offset = 0x400;
constexpr u16 arcade_system = 0x8000;

// The two layouts are one program at two places. Each is known by the first instruction that its patches
// take out, a call of a self-test.
struct BiosLayout {
    std::array<u32, 4> removed_instructions;  // each is two words long, the last one the furthest in
    u32 boot_jump;
    u32 boot_address;
};

constexpr BiosLayout standard_layout = {{0x11b00, 0x11c14, 0x11c1c, 0x11c62}, 0x11b16, 0xc11b6a};
constexpr BiosLayout alternate_layout = {{0x10c2a, 0x10d3e, 0x10d46, 0x10d8c}, 0x10c40, 0xc10c94};
constexpr u32 card_manager_address = 0xc1500a;

// Null for an image of neither layout, which is left as it was loaded.
const BiosLayout* patched_layout = nullptr;

std::span<u8> bios_image() {
    return get_memory_region(REGION_USER1);
}

bool has_layout(std::span<const u8> image, const BiosLayout& layout) {
    const u32 first = layout.removed_instructions.front();
    return image.size() >= layout.removed_instructions.back() + 4 && load<u16>(&image[first]) == jsr_relative;
}

const BiosLayout* layout_of(std::span<const u8> image) {
    for (const BiosLayout* layout : {&standard_layout, &alternate_layout}) {
        if (has_layout(image, *layout)) return layout;
    }
    return nullptr;
}

void patch(u32 offset, std::initializer_list<u32> words) {
    for (const u32 word : words) {
        store(&bios_image()[offset], static_cast<u16>(word));
        offset += 2;
    }
}

void patch_jump(u32 offset, u32 address) {
    patch(offset, {jmp_absolute, address >> 16, address & 0xffff});
}

}  // namespace

bool neogeo_bios_init() {
    memory_set_bank(bios_bank, bios_image());

    // A system ROM that the player brought may check its own bytes, and patches in the wrong places would
    // break it.
    patched_layout = layout_of(bios_image());
    if (!patched_layout) {
        error_log_printf(
            "The system ROM is of no known layout: it runs as it is, and the territory and boot settings do "
            "not apply\n");
        return false;
    }
    for (const u32 offset : patched_layout->removed_instructions) patch(offset, {nop, nop});
    patch_jump(patched_layout->boot_jump, patched_layout->boot_address);
    return patched_layout == &alternate_layout;
}

void neogeo_bios_set_territory(u16 territory) {
    if (patched_layout) patch(territory_offset, {arcade_system | (territory & 3u)});
}

void neogeo_bios_set_boot(bool card_manager) {
    if (patched_layout != &standard_layout) return;
    patch_jump(standard_layout.boot_jump, card_manager ? card_manager_address : standard_layout.boot_address);
}

}  // namespace qova
