// Every bus against the same small map.
#include "memory/bus.h"

#include <gmock/gmock.h>

#include "memory/memory_fixture.h"

namespace qova {
namespace {

// Runs one test body against buses of 8, 16 and 32 data bits in both byte orders. The fixture
// builds the same small map for each of them: ROM, RAM, a bank, a handler range and RAM at the top
// of the address space. The handlers leave what they were called with in one shared record, which
// has to be compared right after the access, since the next handler call overwrites it. Expected
// values come from the bus's declared shape and not from the bus itself.
struct Access {
    u32 offset;
    u32 data;
    u32 mem_mask;

    bool operator==(const Access&) const = default;
};

Access last_access;

// Answers with the leading bytes of 11 22 33 44.
template <class Word, class... Mask>
Word read_handler(u32 offset, Mask... mem_mask) {
    // The fold starts from a zero, so a handler of an 8-bit bus, which takes no mask, records 0.
    last_access = {offset, 0, (u32{0} | ... | mem_mask)};
    // Keeps the leading bytes: 0x11 for a byte, 0x1122 for a 16-bit word, and all four bytes for a
    // 32-bit word.
    return static_cast<Word>(0x11223344 >> (32 - 8 * sizeof(Word)));
}

template <class Word, class... Mask>
void write_handler(u32 offset, Word data, Mask... mem_mask) {
    last_access = {offset, data, (u32{0} | ... | mem_mask)};
}

template <class BusType, class WordType, bool big, int address_lines>
struct Shape {
    using Bus = BusType;
    using Word = WordType;
    using Ports = PortBus<Word, big ? std::endian::big : std::endian::little>;
    static constexpr bool big_endian = big;
    static constexpr int address_bits = address_lines;
};

template <class S>
class Buses : public MemoryTest {
protected:
    using Bus = typename S::Bus;
    using Word = typename S::Word;
    static constexpr u32 width = sizeof(Word);
    static constexpr u32 last_address = address_mask_of(S::address_bits);
    static constexpr u32 io = 0x5004;
    // The last 256 bytes of the address space, so the final word a bus can address is backed by
    // RAM.
    static constexpr u32 high_ram = last_address - 0xff;

    Buses() {
        ReadHandler reader = read_handler<u8>;
        WriteHandler writer = write_handler<u8>;
        // Handlers of the wider buses take a mask of the word's size as well, which makes them
        // another type than the 8-bit ones.
        if constexpr (width > 1) {
            reader = read_handler<Word, Word>;
            writer = write_handler<Word, Word>;
        }
        reads = {{0, 0xfff, HANDLER_ROM},
                 {0x1000, 0x1fff, HANDLER_RAM},
                 {0x4000, 0x40ff, bank(1)},
                 {io, io + 0xf, reader},
                 {high_ram, last_address, HANDLER_RAM}};
        writes = {{0, 0xfff, HANDLER_ROM},
                  {0x1000, 0x1fff, HANDLER_RAM},
                  {0x4000, 0x40ff, bank(1)},
                  {io, io + 0xf, writer},
                  {high_ram, last_address, HANDLER_RAM}};
        port_reads = {{io, io + 0xf, reader}};
        port_writes = {{io, io + 0xf, writer}};
        cpu = {
            .memory_read = reads, .memory_write = writes, .port_read = port_reads, .port_write = port_writes};
        // The region ends at 0x1fff, so the RAM at the top of the address space lies beyond it.
        add_paged_region(0x2000);
        EXPECT_TRUE(start(8 * width, S::address_bits));
        memory_set_bank(1, bank_memory);
    }

    // How far up in a bus word the `size` bytes at a byte position lie.
    static int shift_of(u32 position, u32 size) {
        // On a 32-bit bus, two bytes at position 2 are shifted by 8 * (4 - 2 - 2) = 0 if it is
        // big-endian, and by 16 if it is little-endian.
        return 8 * (S::big_endian ? width - size - position : position);
    }

    // Accesses the third word of the handler range at each position that a T can take, and
    // compares both the value and the handler's record. On a big-endian 16-bit bus, a byte at
    // position 0 has shift 8: the mask is 0x00ff, the read gives 0x11 and the write of 0xab
    // arrives as 0xab00.
    template <class T, class Space>
    static void check_handler_lanes() {
        constexpr u32 all_of_t = std::numeric_limits<T>::max();
        constexpr u32 all_of_word = std::numeric_limits<Word>::max();
        for (u32 position = 0; position < width; position += sizeof(T)) {
            // Two words into the range, so the handler must see offset 2 at any width: offsets
            // count bus words, not bytes.
            const u32 address = io + 2 * width + position;
            const int shift = shift_of(position, sizeof(T));
            // A set bit marks a part of the word that is not accessed; an access of the full width
            // has mask 0.
            const u32 mem_mask = all_of_word & ~(all_of_t << shift);
            const u32 answer = 0x11223344 >> (32 - 8 * width);
            EXPECT_EQ(Space::template read<T>(address), (answer >> shift) & all_of_t);
            EXPECT_EQ(last_access, (Access{2, 0, mem_mask}));
            Space::template write<T>(address, 0xab);
            EXPECT_EQ(last_access, (Access{2, 0xabu << shift, mem_mask}));
        }
    }

    template <class Space>
    static void check_handlers() {
        check_handler_lanes<u8, Space>();
        if constexpr (width >= 2) check_handler_lanes<u16, Space>();
        if constexpr (width >= 4) check_handler_lanes<u32, Space>();
    }

    std::vector<MemoryReadRange> reads;
    std::vector<MemoryWriteRange> writes;
    std::vector<PortReadRange> port_reads;
    std::vector<PortWriteRange> port_writes;
    std::vector<u8> bank_memory = std::vector<u8>(0x100);
};

using Shapes = testing::Types<
    Shape<BusD8A16, u8, false, 16>, Shape<BusD8A20, u8, false, 20>, Shape<BusD8A21, u8, false, 21>,
    Shape<BusD8A24, u8, false, 24>, Shape<BusD16beA16, u16, true, 16>, Shape<BusD16beA24, u16, true, 24>,
    Shape<BusD16beA32, u16, true, 32>, Shape<BusD16leA16, u16, false, 16>, Shape<BusD16leA17, u16, false, 17>,
    Shape<BusD16leA24, u16, false, 24>, Shape<BusD16leA29, u16, false, 29>,
    Shape<BusD16leA32, u16, false, 32>, Shape<BusD32beA18, u32, true, 18>, Shape<BusD32beA24, u32, true, 24>,
    Shape<BusD32beA29, u32, true, 29>, Shape<BusD32beA32, u32, true, 32>, Shape<BusD32leA26, u32, false, 26>,
    Shape<BusD32leA29, u32, false, 29>, Shape<BusD32leA32, u32, false, 32>>;
TYPED_TEST_SUITE(Buses, Shapes);

TYPED_TEST(Buses, ReachesMemoryAndHandlersInItsByteOrder) {
    using Bus = typename TypeParam::Bus;
    using Word = typename TypeParam::Word;
    constexpr u32 width = sizeof(Word);
    EXPECT_EQ(readmem_to_bits(Bus::read_byte), TypeParam::address_bits);

    // The bytes 1, 2, 3, 4 in the last word of the region's RAM, of the bank and of the address space.
    const auto word = static_cast<Word>(TypeParam::big_endian ? 0x01020304 >> (32 - 8 * width) : 0x04030201);
    for (const u32 end : {0x1fffu, 0x40ffu, this->last_address}) {
        const u32 address = end - (width - 1);
        for (u32 i = 0; i < width; ++i) Bus::write_byte(address + i, i + 1);
        EXPECT_EQ(Bus::template read<Word>(address), word);
        // Address bits above the bus's own lines must be ignored. With 32 lines there are none,
        // and the address stays as it is.
        EXPECT_EQ(Bus::read_byte(end | ~this->last_address), width);
        if constexpr (width > 1) {
            // The last two bytes of the word: 0x0304 on a big-endian 32-bit bus, 0x0403 on a
            // little-endian one.
            const auto last_half = static_cast<u16>(word >> this->shift_of(width - 2, 2));
            EXPECT_EQ(Bus::read_word(end - 1), last_half);
            EXPECT_EQ(Bus::fetch_opcode(end - 1), last_half);
        }
    }
    EXPECT_EQ(load<Word>(&this->bank_memory[0x100 - width]), word);

    // A write to ROM changes nothing, so the byte still holds its page number, 0x700 >> 8 = 7.
    Bus::template write<Word>(0x700, 0);
    EXPECT_EQ(Bus::read_byte(0x700), 7);

    this->template check_handlers<Bus>();
    // The port maps hold the same handler range at the same addresses, so the same checks apply to
    // the port bus.
    this->template check_handlers<typename TypeParam::Ports>();
}

}  // namespace
}  // namespace qova
