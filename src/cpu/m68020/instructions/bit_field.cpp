// The 68020's bit fields: 1 to 32 bits, counted from the top of a register or of a byte in memory.
#include <bit>

#include "base/bits.h"
#include "cpu/m68020/instructions/forms.h"
#include "cpu/m68020/opcode_table.h"

namespace qova::m68020 {

using namespace m68k;

namespace {

// clang-format off
constexpr Timing test_cycles =
  // Dn    An (An)   (An)+ -(An) d(An)  d(An,X) abs.W  abs.L  d(PC)  d(PC,X)
    "0/0/6 -  0/0/17 -     -     0/0/18 0/0/20  0/0/17 0/0/17 0/0/18 0/0/20";
constexpr Timing extract_cycles =
  // Dn    An (An)   (An)+ -(An) d(An)  d(An,X) abs.W  abs.L  d(PC)  d(PC,X)
    "0/0/8 -  0/0/19 -     -     0/0/20 0/0/22  0/0/19 0/0/19 0/0/20 0/0/22";
constexpr Timing find_cycles =
  // Dn     An (An)   (An)+ -(An) d(An)  d(An,X) abs.W  abs.L  d(PC)  d(PC,X)
    "0/0/18 -  0/0/32 -     -     0/0/33 0/0/35  0/0/32 0/0/32 0/0/33 0/0/35";
constexpr Timing alter_cycles =
  // Dn     An (An)   (An)+ -(An) d(An)  d(An,X) abs.W  abs.L
    "0/0/12 -  0/0/24 -     -     0/0/25 0/0/27  0/0/24 0/0/24";
constexpr Timing insert_cycles =
  // Dn     An (An)   (An)+ -(An) d(An)  d(An,X) abs.W  abs.L
    "0/0/10 -  0/0/21 -     -     0/0/22 0/0/24  0/0/21 0/0/21";
// clang-format on

// In the order of bits 10-8 of the opcode.
enum class FieldOperation { bftst, bfextu, bfchg, bfexts, bfclr, bfffo, bfset, bfins };

using enum FieldOperation;

constexpr bool writes_field(FieldOperation operation) {
    return operation == bfchg || operation == bfclr || operation == bfset || operation == bfins;
}

// What the extension word says. A field's bits are handled at the top of a long, where N finds the first.
struct Field {
    explicit Field(u32 extension)
        : reg(cpu.d(bits(extension, 12, 3))),
          offset(static_cast<i32>(bit(extension, 11) ? cpu.d(bits(extension, 6, 3)) : bits(extension, 6, 5))),
          width(((bit(extension, 5) ? cpu.d(bits(extension, 0, 3)) : extension) - 1) % 32 + 1),
          mask(0xffffffffu << (32 - width)),
          inserted(reg << (32 - width)) {}

    u32& reg;  // receives an extracted field, or supplies the one to insert
    i32 offset;
    u32 width;
    u32 mask;
    u32 inserted;
};

// `mask` and `inserted` have been moved to where the field lies in `value`.
template <FieldOperation operation>
u32 altered(u32 value, u32 mask, u32 inserted) {
    if constexpr (operation == bfchg) return value ^ mask;
    if constexpr (operation == bfclr) return value & ~mask;
    if constexpr (operation == bfset) return value | mask;
    return replace_bits(value, inserted, mask);
}

// The next two alter the field if the operation asks for that, and give what it held before.

// A register is a ring: a field that runs off its low end goes on at the top.
template <FieldOperation operation>
u32 access_register(const Field& field) {
    u32& reg = cpu.d(ry());
    const u32 rotated = std::rotl(reg, field.offset);
    if constexpr (writes_field(operation)) {
        reg = std::rotr(altered<operation>(rotated, field.mask, field.inserted), field.offset);
    }
    return rotated & field.mask;
}

template <FieldOperation operation, Size size>
u32 access_part(u32 address, u32 mask, u32 inserted) {
    const u32 value = read<size>(address);
    if constexpr (writes_field(operation)) write<size>(address, altered<operation>(value, mask, inserted));
    return value;
}

// A whole long is accessed however narrow the field, and a fifth byte only if the field reaches into it.
// A negative offset leads below the address.
template <FieldOperation operation>
u32 access_memory(const Field& field, u32 base) {
    const u32 address = base + (field.offset >> 3);
    const u32 skipped = field.offset & 7;
    u32 value =
        access_part<operation, Size::longword>(address, field.mask >> skipped, field.inserted >> skipped)
        << skipped;
    if (skipped + field.width > 32) {
        const u32 unused = 8 - skipped;
        value |=
            access_part<operation, Size::byte>(address + 4, field.mask << unused, field.inserted << unused) >>
            unused;
    }
    return value & field.mask;
}

template <FieldOperation operation>
void report(const Field& field, u32 value) {
    commit_tested<Size::longword>(operation == bfins ? field.inserted : value);
    const u32 spare_bits = 32 - field.width;
    if constexpr (operation == bfextu) field.reg = value >> spare_bits;
    if constexpr (operation == bfexts) field.reg = static_cast<u32>(static_cast<i32>(value) >> spare_bits);
    if constexpr (operation == bfffo)
        field.reg = field.offset + (value == 0 ? field.width : std::countl_zero(value));
}

// A PC-relative field is read as ordinary data.
template <FieldOperation operation, Mode mode>
void op_bit_field() {
    Field field(fetch());
    if constexpr (mode == Mode::data_register) {
        field.offset &= 31;
        report<operation>(field, access_register<operation>(field));
    } else {
        report<operation>(field, access_memory<operation>(field, effective_address<mode>()));
    }
}

template <FieldOperation operation, Timing timing>
constexpr void describe_operation(RowWriter& rows) {
    rows.add_modes<timing, Size::longword>(
        Encoding("1110 1ooo 11 mmmrrr").with_field(8, 3, operation),
        []<Mode mode>() { return only_68020<op_bit_field<operation, mode>>; });
}

constexpr void describe(RowWriter& rows) {
    describe_operation<bftst, test_cycles>(rows);
    describe_operation<bfextu, extract_cycles>(rows);
    describe_operation<bfexts, extract_cycles>(rows);
    describe_operation<bfffo, find_cycles>(rows);
    describe_operation<bfchg, alter_cycles>(rows);
    describe_operation<bfclr, alter_cycles>(rows);
    describe_operation<bfset, alter_cycles>(rows);
    describe_operation<bfins, insert_cycles>(rows);
}

}  // namespace

constinit const Family bit_field_rows = rows_of<describe>;

}  // namespace qova::m68020
