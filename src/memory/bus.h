// The buses through which a CPU core reads, writes and fetches: one template over data width, byte order and
// address bits. A core names its bus once and calls `Bus::read_word(address)` and the like, which act on the
// active CPU. Addresses need not be masked.
//
// RAM, ROM and banks are reached inline. Anything else takes a call, and may run a driver's handler, which
// is free to change the core's cycle counter and to switch banks.
#pragma once

#include <bit>
#include <optional>
#include <tuple>

#include "base/bits.h"
#include "memory/cpu_data.h"

namespace qova {

// The data accesses, which are the same for memory and for ports. `space` says which of the two it is.
template <class Word, std::endian order, int address_bits, MemoryTableSet MemoryCpuData::*space>
class DataBus {
public:
    // An access of any size up to that of the bus. The address is not forced to be aligned.
    template <class T>
    [[gnu::always_inline]] static T read(u32 address) {
        const MemoryTableSet& set = active_memory->*space;
        address &= set.address_mask;
        const u8 number = set.read.lookup.level1_entry(geometry, address);
        const u32 offset = address - set.read.handlers.offset(number);
        if (offset >= set.read.handlers.direct_limit(number)) [[unlikely]] {
            return read_indirect<T>(address);
        }
        return load<T>(set.read.handlers.memory(number).data() + host_offset<T>(offset));
    }

    template <class T>
    [[gnu::always_inline]] static void write(u32 address, T data) {
        const MemoryTableSet& set = active_memory->*space;
        address &= set.address_mask;
        const u8 number = set.write.lookup.level1_entry(geometry, address);
        const u32 offset = address - set.write.handlers.offset(number);
        if (offset >= set.write.handlers.direct_limit(number)) [[unlikely]] {
            return write_indirect<T>(address, data);
        }
        store<T>(set.write.handlers.memory(number).data() + host_offset<T>(offset), data);
    }

    static u8 read_byte(u32 address) { return read<u8>(address); }
    static u16 read_word(u32 address) { return read<u16>(address); }
    static u32 read_dword(u32 address) { return read<u32>(address); }
    static void write_byte(u32 address, u8 data) { write<u8>(address, data); }
    static void write_word(u32 address, u16 data) { write<u16>(address, data); }
    static void write_dword(u32 address, u32 data) { write<u32>(address, data); }

    // Where the bus word at `address` and the next lie in host memory, so that a CPU can move both with one
    // look-up. Null when that cannot be told at a glance: they then go through the bus one by one.
    [[gnu::always_inline]] static const u8* readable_pair(u32 address) {
        return direct_pair((active_memory->*space).read, address);
    }
    [[gnu::always_inline]] static u8* writable_pair(u32 address) {
        return direct_pair((active_memory->*space).write, address);
    }

protected:
    // Where a part of a bus word lies in host memory, which keeps whole words in the host's byte order.
    template <class T>
    static constexpr u32 host_offset(u32 offset) {
        return order == std::endian::native ? offset : offset ^ lane_bits<T>();
    }

private:
    static constexpr LookupGeometry geometry = LookupGeometry::of_bus(8 * sizeof(Word), address_bits);

    using Reader =
        std::tuple_element_t<geometry.unit_shift, std::tuple<ReadHandler8, ReadHandler16, ReadHandler32>>;
    using Writer =
        std::tuple_element_t<geometry.unit_shift, std::tuple<WriteHandler8, WriteHandler16, WriteHandler32>>;

    // The address bits that choose a T within a bus word.
    template <class T>
    static constexpr u32 lane_bits() {
        static_assert(sizeof(T) <= sizeof(Word), "the access is wider than the bus");
        return sizeof(Word) - sizeof(T);
    }

    template <class Handler>
    [[gnu::always_inline]] static u8* direct_pair(const AccessTables<Handler>& tables, u32 address) {
        address &= (active_memory->*space).address_mask;
        if (geometry.word_in_block(address + sizeof(Word)) == 0) [[unlikely]] {
            return nullptr;
        }
        const u8 number = tables.lookup.level1_entry(geometry, address);
        const u64 offset = address - tables.handlers.offset(number);
        if (offset + sizeof(Word) >= tables.handlers.direct_limit(number)) [[unlikely]] {
            return nullptr;
        }
        u8* const memory = tables.handlers.memory(number).data();
        if (!memory) __builtin_unreachable();  // a row with a limit has memory; spares the caller its test
        return memory + offset;
    }

    // The part of a handler's word that an access uses.
    template <class T>
    struct Lane {
        explicit Lane(u32 offset)
            : shift(8 * ((order == std::endian::big ? ~offset : offset) & lane_bits<T>())),
              mem_mask(static_cast<Word>(~(u32{std::numeric_limits<T>::max()} << shift))) {}

        int shift;
        Word mem_mask;
    };

    // Functions, blocks with a subtable, and the edges of memory.

    template <class T>
    [[gnu::noinline]] static T read_indirect(u32 address) {
        const auto& [lookup, handlers] = (active_memory->*space).read;
        const u8 number = lookup.number_at(geometry, address);
        const u32 offset = address - handlers.offset(number);
        const Reader* handler = handlers.template function<Reader>(number);
        if (!handler) return load_within<T>(handlers.memory(number), host_offset<T>(offset));

        if constexpr (sizeof(Word) == 1) {
            return (*handler)(offset);
        } else {
            const Lane<T> lane(offset);
            return static_cast<T>((*handler)(offset / sizeof(Word), lane.mem_mask) >> lane.shift);
        }
    }

    template <class T>
    [[gnu::noinline]] static void write_indirect(u32 address, T data) {
        const auto& [lookup, handlers] = (active_memory->*space).write;
        const u8 number = lookup.number_at(geometry, address);
        const u32 offset = address - handlers.offset(number);
        const Writer* handler = handlers.template function<Writer>(number);
        if (!handler) return store_within<T>(handlers.memory(number), host_offset<T>(offset), data);

        if constexpr (sizeof(Word) == 1) {
            (*handler)(offset, data);
        } else {
            const Lane<T> lane(offset);
            (*handler)(offset / sizeof(Word), static_cast<Word>(u32{data} << lane.shift), lane.mem_mask);
        }
    }
};

template <class Word, std::endian order, int address_bits>
class MemoryBus : public DataBus<Word, order, address_bits, &MemoryCpuData::memory> {
public:
    // An instruction is fetched in bytes on an 8-bit bus, and in 16-bit words on the others.
    using Code = std::conditional_t<sizeof(Word) == 1, u8, u16>;

    // The opcode at a byte address, through the opcode window.
    [[gnu::always_inline]] static u32 fetch_opcode(u32 pc) { return fetch<&OpcodeWindow::opcode_base>(pc); }

    // The same for an operand, on a CPU that does not take operands from the opcode image.
    [[gnu::always_inline]] static u32 fetch_argument(u32 pc) {
        return fetch<&OpcodeWindow::opcode_arg_base>(pc);
    }

private:
    using Source = const u8* OpcodeWindow::*;

    template <Source source>
    [[gnu::always_inline]] static u32 fetch(u32 pc) {
        if (!opcode_window.contains(pc)) [[unlikely]] {
            return fetch_outside_window<source>(pc);
        }
        return fetch_inside_window<source>(pc);
    }

    template <Source source>
    [[gnu::always_inline]] static u32 fetch_inside_window(u32 pc) {
        u32 offset = pc - opcode_window.start;
        // The halves of a 32-bit word may be swapped, so there an odd address could reach past the window.
        if constexpr (sizeof(Word) == 4) offset &= ~1u;
        return load<Code>(opcode_window.*source + MemoryBus::template host_offset<Code>(offset));
    }

    template <Source source>
    [[gnu::noinline]] static u32 fetch_outside_window(u32 pc) {
        set_opbase(pc);
        if (opcode_window.contains(pc)) return fetch_inside_window<source>(pc);
        return MemoryBus::template read<Code>(pc);
    }
};

template <class Word, std::endian order>
using PortBus = DataBus<Word, order, port_address_bits, &MemoryCpuData::ports>;

using BusD8A16 = MemoryBus<u8, std::endian::little, 16>;
using BusD8A20 = MemoryBus<u8, std::endian::little, 20>;
using BusD8A21 = MemoryBus<u8, std::endian::little, 21>;
using BusD8A24 = MemoryBus<u8, std::endian::little, 24>;
using BusD16beA16 = MemoryBus<u16, std::endian::big, 16>;
using BusD16beA24 = MemoryBus<u16, std::endian::big, 24>;
using BusD16beA32 = MemoryBus<u16, std::endian::big, 32>;
using BusD16leA16 = MemoryBus<u16, std::endian::little, 16>;
using BusD16leA17 = MemoryBus<u16, std::endian::little, 17>;
using BusD16leA24 = MemoryBus<u16, std::endian::little, 24>;
using BusD16leA29 = MemoryBus<u16, std::endian::little, 29>;
using BusD16leA32 = MemoryBus<u16, std::endian::little, 32>;
using BusD32beA18 = MemoryBus<u32, std::endian::big, 18>;
using BusD32beA24 = MemoryBus<u32, std::endian::big, 24>;
using BusD32beA29 = MemoryBus<u32, std::endian::big, 29>;
using BusD32beA32 = MemoryBus<u32, std::endian::big, 32>;
using BusD32leA26 = MemoryBus<u32, std::endian::little, 26>;
using BusD32leA29 = MemoryBus<u32, std::endian::little, 29>;
using BusD32leA32 = MemoryBus<u32, std::endian::little, 32>;

using PortBusD8A16 = PortBus<u8, std::endian::little>;
using PortBusD16beA16 = PortBus<u16, std::endian::big>;
using PortBusD16leA16 = PortBus<u16, std::endian::little>;
using PortBusD32beA16 = PortBus<u32, std::endian::big>;
using PortBusD32leA16 = PortBus<u32, std::endian::little>;

// Ports are decoded from 16 address bits, even where the CPU drives more.
using PortBusD16leA24 = PortBusD16leA16;
using PortBusD32leA24 = PortBusD32leA16;

// The address bits of the memory bus that has this byte reader. The tables of a CPU are built for the bus
// that its core really uses, whatever the width of its address registers.
std::optional<int> readmem_to_bits(u8 (*read_byte)(u32 address));

}  // namespace qova
