// The 68000's special moves: register lists, peripheral bytes, addresses, stack frames and exchanges.
#include <bit>
#include <utility>

#include "cpu/m68000/core.h"
#include "cpu/m68000/operand.h"
#include "cpu/m68k/arithmetic.h"

namespace qova::m68000 {

using namespace m68k;

namespace {

//                                      (An) d16 idx  .W  .L dPC iPC
constexpr ControlCycles movem_cycles = {16, 24, 28, 24, 28, 24, 26};
constexpr ControlCycles lea_cycles = {12, 20, 26, 20, 24, 20, 22};
constexpr ControlCycles pea_cycles = {20, 28, 34, 28, 32, 28, 30};

// Calls `move` with the number of each bit set in a register list, and charges each as it goes.
template <Size size>
void for_each_listed(u32 list, auto move) {
    for (; list != 0; list &= list - 1) {
        move(static_cast<u32>(std::countr_zero(list)));
        m68k_icount -= by_size(size, 4, 8);
    }
}

template <Size size, Mode mode>
Resume op_movem_to_memory(u32 opcode) {
    note_previous_pc();
    const u32 list = fetch();
    u32 address = effective_address<mode>(y_field(opcode));
    for_each_listed<size>(list, [&](u32 reg) {
        write<size>(address, cpu.regs[reg]);
        address += bytes_in(size);
    });
    return charge(movem_cycles.of(mode));
}

// The list runs from A7 down to D0. An moves only at the end, so a listed An is stored as it was.
template <Size size>
Resume op_movem_push(u32 opcode) {
    note_previous_pc();
    const u32 list = fetch();
    u32 address = cpu.a(y_field(opcode));
    for_each_listed<size>(list, [&](u32 bit) {
        address -= bytes_in(size);
        write<size>(address, cpu.regs[15 - bit]);
    });
    cpu.a(y_field(opcode)) = address;
    return charge(8);
}

// Gives the address after the last register.
template <Size size, Mode mode>
u32 load_registers(u32 list, u32 address) {
    for_each_listed<size>(list, [&](u32 reg) {
        cpu.regs[reg] = sign_extended(size, read_memory_operand<Access, mode, size>(address));
        address += bytes_in(size);
    });
    return address;
}

template <Size size, Mode mode>
Resume op_movem_from_memory(u32 opcode) {
    note_previous_pc();
    const u32 list = fetch();
    load_registers<size, mode>(list, effective_address<mode>(y_field(opcode)));
    return charge(movem_cycles.of(mode));
}

template <Size size>
Resume op_movem_pop(u32 opcode) {
    note_previous_pc();
    const u32 list = fetch();
    u32& pointer = cpu.a(y_field(opcode));
    pointer = load_registers<size, Mode::post_increment>(list, pointer);
    return Resume::while_cycles_remain;
}

// MOVEP serves an 8-bit device on one half of the bus: every other address, high byte first.
template <Size size>
Resume op_movep_to_memory(u32 opcode) {
    note_previous_pc();
    const u32 address = effective_address<Mode::displaced>(y_field(opcode));
    const u32 value = cpu.d(x_field(opcode));
    for (u32 i = 0; i < bytes_in(size); ++i) {
        write<Size::byte>(address + 2 * i, value >> (bits_in(size) - 8 - 8 * i));
    }
    return charge(by_size(size, 28, 36));
}

template <Size size>
Resume op_movep_from_memory(u32 opcode) {
    note_previous_pc();
    const u32 address = effective_address<Mode::displaced>(y_field(opcode));
    u32 value = 0;
    for (u32 i = 0; i < bytes_in(size); ++i) value = value << 8 | read<Size::byte>(address + 2 * i);
    merge(size, cpu.d(x_field(opcode)), value);
    return charge(by_size(size, 28, 36));
}

template <Mode mode>
Resume op_lea(u32 opcode) {
    cpu.a(x_field(opcode)) = effective_address<mode>(y_field(opcode));
    return charge(lea_cycles.of(mode));
}

template <Mode mode>
Resume op_pea(u32 opcode) {
    note_previous_pc();
    push_long(effective_address<mode>(y_field(opcode)));
    return charge(pea_cycles.of(mode));
}

// LINK A7 stores the stack pointer as the push has already lowered it.
Resume op_link(u32 opcode) {
    note_previous_pc();
    u32& frame_pointer = cpu.a(y_field(opcode));
    cpu.sp() -= 4;
    write<Size::longword>(cpu.sp(), frame_pointer);
    frame_pointer = cpu.sp();
    cpu.sp() += fetch_displacement();
    return charge(16);
}

Resume op_unlk(u32 opcode) {
    note_previous_pc();
    u32& frame_pointer = cpu.a(y_field(opcode));
    const u32 frame = frame_pointer;
    frame_pointer = read<Size::longword>(frame);
    cpu.sp() = frame + 4;
    return charge(12);
}

// Bit 3 of the opcode says that Ry is an address register, so the low four bits number it.
template <Mode x_kind>
Resume op_exg(u32 opcode) {
    u32& x = x_kind == Mode::data_register ? cpu.d(x_field(opcode)) : cpu.a(x_field(opcode));
    std::swap(x, cpu.regs[opcode & 15]);
    return charge(6);
}

Resume op_swap(u32 opcode) {
    u32& reg = cpu.d(y_field(opcode));
    reg = std::rotl(reg, 16);
    cpu.flags.test<Size::longword>(reg);
    return charge(4);
}

template <Size size>
void install_movem_and_movep() {
    constexpr bool is_long = size == Size::longword;
    constexpr Encoding store = Encoding("0100 1000 1s mmmrrr").with_field(6, 1, is_long);
    constexpr Encoding load = Encoding("0100 1100 1s mmmrrr").with_field(6, 1, is_long);
    for_each_mode<alterable_control_modes, size>(
        [=]<Mode mode>() { install(store.with(mode), op_movem_to_memory<size, mode>); });
    for_each_mode<control_modes, size>(
        [=]<Mode mode>() { install(load.with(mode), op_movem_from_memory<size, mode>); });
    install(store.with(Mode::pre_decrement), op_movem_push<size>);
    install(load.with(Mode::post_increment), op_movem_pop<size>);

    install(Encoding("0000 ddd1 0s 001aaa").with_field(6, 1, is_long), op_movep_from_memory<size>);
    install(Encoding("0000 ddd1 1s 001aaa").with_field(6, 1, is_long), op_movep_to_memory<size>);
}

}  // namespace

void install_transfers() {
    install_movem_and_movep<Size::word>();
    install_movem_and_movep<Size::longword>();
    for_each_mode<control_modes, Size::longword>([]<Mode mode>() {
        install(Encoding("0100 aaa1 11 mmmrrr").with(mode), op_lea<mode>);
        install(Encoding("0100 1000 01 mmmrrr").with(mode), op_pea<mode>);
    });
    install("0100 1110 0101 0aaa", op_link);
    install("0100 1110 0101 1aaa", op_unlk);
    install("1100 xxx1 0100 0yyy", op_exg<Mode::data_register>);
    install("1100 xxx1 1000 1yyy", op_exg<Mode::data_register>);
    install("1100 xxx1 0100 1yyy", op_exg<Mode::address_register>);
    install("0100 1000 0100 0ddd", op_swap);
}

}  // namespace qova::m68000
