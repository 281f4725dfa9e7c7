// The 68020 core's prefetch, its indexed addressing modes and its PC-relative reads.
#include "cpu/m68020/operand.h"

#include "base/bits.h"
#include "memory/memory.h"

namespace qova::m68020 {

namespace {

// The fields of an index word, below the register that both formats name in bits 15-11.
struct IndexWord {
    u32 word;

    u32 scale_shift() const { return bits(word, 9, 2); }
    bool is_full_format() const { return bit(word, 8); }

    bool suppresses_base() const { return bit(word, 7); }
    bool suppresses_index() const { return bit(word, 6); }
    u32 base_displacement_size() const { return bits(word, 4, 2); }
    bool is_indirect() const { return bits(word, 0, 3) != 0; }
    bool is_post_indexed() const { return bit(word, 2); }
    u32 outer_displacement_size() const { return bits(word, 0, 2); }
};

// By the low six bits of a full index word.
constexpr u8 m68020_ea_index_cycles[64] = {
    0, 0,  0,  0,  0, 0,  0,  0,  0, 0,  0,  0,  0, 0,  0,  0,   // reserved
    0, 5,  7,  7,  0, 5,  7,  7,  0, 5,  7,  7,  0, 5,  7,  7,   // no base displacement
    2, 7,  9,  9,  0, 7,  9,  9,  0, 7,  9,  9,  0, 7,  9,  9,   // a word
    6, 11, 13, 13, 0, 11, 13, 13, 0, 11, 13, 13, 0, 11, 13, 13,  // a long
};

// Sizes 0 and 1 consume no word of the instruction, so the PC stays where the next fetch needs it.
u32 fetch_optional_displacement(u32 size_field) {
    switch (size_field) {
    case 2: return fetch_displacement<Size::word>();
    case 3: return fetch_displacement<Size::longword>();
    default: return 0;
    }
}

// Reserved encodings get no treatment of their own.
u32 full_format_address(IndexWord extension, u32 base, u32 index) {
    // The base displacement size picks the row and the low four bits the column: 0x22, a word base
    // and a word outer displacement, costs 9 cycles.
    m68k_icount -= m68020_ea_index_cycles[bits(extension.word, 0, 6)];
    if (extension.suppresses_base()) base = 0;
    index = extension.suppresses_index() ? 0 : index << extension.scale_shift();
    base += fetch_optional_displacement(extension.base_displacement_size());
    if (!extension.is_indirect()) return base + index;

    const u32 outer_displacement = fetch_optional_displacement(extension.outer_displacement_size());
    // With base 0x1000, scaled index 8, outer displacement 4 and a pointer of 0x2000,
    // post-indexing reads the pointer at 0x1000 and gives 0x200c. Pre-indexing reads it at 0x1008
    // and adds just the 4.
    if (extension.is_post_indexed()) return read<Size::longword>(base) + index + outer_displacement;
    return read<Size::longword>(base + index) + outer_displacement;
}

u32 read_as_code(Size size, u32 address) {
    u32 value = 0;
    // Going byte by byte lets an operand start at an odd address. The test is for inequality
    // because the end may wrap past 0xffffffff to a small number.
    for (u32 place = address; place != address + m68k::bytes_in(size); ++place) {
        const u32 word = read_opcode_word(place);
        value = value << 8 | (place % 2 == 0 ? word >> 8 : word & 0xff);
    }
    return value;
}

}  // namespace

void refill_prefetch() {
    // Kept unmasked, because m68020_core_fetch_16 compares it with the unmasked PC. A masked copy
    // would not match a PC with bits set beyond the address mask, and each fetch there would
    // refill.
    cpu.pref_addr = cpu.pc & ~3u;
    const u32 address = cpu.pref_addr & cpu.address_mask;
    const u32 high = read_opcode_word(address);
    cpu.pref_data = high << 16 | read_opcode_word(address + 2);
}

u32 m68020_core_indexed_ea(u32 base) {
    const IndexWord extension{fetch()};
    const u32 index = m68k::index_of<Access>(extension.word);
    if (cpu.is_68020_class() && extension.is_full_format()) {
        return full_format_address(extension, base, index);
    }
    // Index word 0x1c04 names D1 as a long, a scale of 4 and displacement 4: with D1 = 3 and base
    // 0x1000 that is 0x1010. Without the 68020 additions the same word gives 0x1007.
    const u32 scale_shift = cpu.has_68020_additions() ? extension.scale_shift() : 0;
    return base + (index << scale_shift) + m68k::sign_extended(Size::byte, extension.word);
}

u32 m68020_core_read_pcrel(Size size, u32 address) {
    address &= cpu.address_mask;
    // The start address alone decides, and the end of the range is exclusive.
    if (address >= encrypted_range_start[active_cpu] && address < encrypted_range_end[active_cpu]) {
        return read_as_code(size, address);
    }
    if (size == Size::byte) return read<Size::byte>(address);
    return size == Size::word ? read<Size::word>(address) : read<Size::longword>(address);
}

}  // namespace qova::m68020
