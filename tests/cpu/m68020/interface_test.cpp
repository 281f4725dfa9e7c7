// The 68020 core from the outside: registers, texts, the bus adapters and save states.
#include <gmock/gmock.h>

#include "base/text.h"
#include "cpu/m68020/bus.h"
#include "cpu/m68020/m68020_fixture.h"
#include "state/registry.h"
#include "support/saved_state.h"

namespace qova {
namespace {

using namespace m68020;
using testing::HasSubstr;

TEST_F(M68020, ShowsItsRegisters) {
    start(variant_68020, {0x4e71});
    // The stack pointer in use is still ISP here, so this only fills the bank that SR will switch
    // in on the next line.
    machine.set_reg(M68K_MSP, 0x7000);
    // SR keeps only the bits the 68020 has, so 0xffff reads back as F71F. Setting S and M together
    // also makes MSP the active stack, which is why the dump shows A7 as 7000 while ISP stays at
    // 8000.
    machine.set_reg(M68K_SR, 0xffff);
    machine.set_reg(M68K_USP, 0x6000);
    machine.set_reg(M68K_SFC, 1);
    // A function code has three bits: 0xfd & 7 is 5, the value in the dump.
    machine.set_reg(M68K_DFC, 0xfd);
    // Counting down from REG_SP_CONTENTS goes up the stack by longwords, so one below it is 0x7000
    // + 4.
    machine.set_reg(REG_SP_CONTENTS - 1, 0x12345678);
    EXPECT_EQ(machine.long_at(0x7004), 0x12345678);
    EXPECT_EQ(activecpu_flags(), "TtSM.III...XNZVC");
    EXPECT_EQ(activecpu_dump_reg(M68K_CACR), "CCR:00000000");
    EXPECT_EQ(activecpu_dump_reg(M68K_A7 + 1), "");
    const std::string dump = activecpu_dump_state();
    EXPECT_THAT(dump,
                HasSubstr("PC :00001000 MSP:00007000 \nSR :F71F ISP:00008000 \nSFC:1 USP:00006000 \nDFC:5 "));
    EXPECT_THAT(dump, HasSubstr("D7 :00000000 A7 :00007000 \n00001000: $4E71"));
}

TEST_F(M68020, SplitsAnAccessThatIsNotAligned) {
    // Static because the handler is a plain function pointer and its lambda cannot capture.
    static std::vector<std::string> writes;
    install_mem_write32_handler(
        0, 0x300000, 0x30ffff, +[](u32 offset, u32 data, u32 mem_mask) {
            writes.push_back(string_printf("%x:%08x/%08x", offset, data, mem_mask));
        });
    // The longword goes out as a byte at 300001, a word at 300002 and a byte at 300004. Handler
    // offsets count longwords, so the last byte arrives at offset 1, and the set bits of a mask
    // mark the lanes that are not written: ff00ffff lets only 0x11 through.
    m68020_memory_interface.write32(0x300001, 0x11223344);
    EXPECT_THAT(writes,
                testing::ElementsAre("0:00110000/ff00ffff", "0:00002233/ffff0000", "1:44000000/00ffffff"));

    machine.put_words(0x2000, {0x0011, 0x2233, 0x4455, 0x6677});
    // The four offsets cover each alignment within a longword. At offset 3 even the 16-bit read
    // straddles two longwords and has to give 0x3344.
    for (u32 offset = 0; offset < 4; ++offset) {
        EXPECT_EQ(m68020_memory_interface.read32(0x2000 + offset), machine.long_at(0x2000 + offset));
        EXPECT_EQ(m68020_memory_interface.read16(0x2000 + offset), machine.word_at(0x2000 + offset));
    }
}

TEST(M68020OnA24BitBus, RunsThroughTheOtherRecordUntilAContextIsLoaded) {
    CpuInterface row = m68020_row;
    row.read_byte = BusD32beA24::read_byte;
    row.write_byte = BusD32beA24::write_byte;
    row.address_bits = 24;
    M68kMachine machine(row);
    // This has to follow any load of a context, since a load puts the 32-bit record back, as the
    // end of the test checks.
    m68020_memory_interface = m68020_memory_interface_a24;

    // Code in a device has to come through the bus, whose tables are laid out for 24 bits.
    constexpr u32 device = 0x300000;
    install_mem_read32_handler(
        0, device, device + 3, +[](u32, u32) -> u32 { return 0x2290'4e71; });
    machine.load_code({0x4ef9, device >> 16, 0});  // jmp to move.l (a0),(a1); nop
    machine.put_long(0x200001, 0x11223344);
    // The top byte lies outside a 24-bit bus, so the read has to land on 0x200001. That address is
    // odd, and the destination 0x400002 crosses a longword boundary, so both accesses must be
    // split as well.
    machine.set_reg(M68K_A0, 0xff200001);
    machine.set_reg(M68K_A0 + 1, 0x400002);
    machine.run(5);
    EXPECT_EQ(machine.long_at(0x400002), 0x11223344);

    m68020_set_context(nullptr);
    EXPECT_EQ(m68020_memory_interface.read32, m68020_memory_interface_a32.read32);
}

// During an instruction the previous PC is that instruction's address; after a slice it is the next one's.
TEST_F(M68020, AMemoryHandlerSeesTheAddressOfTheInstruction) {
    static u32 previous_pc;
    install_mem_write32_handler(
        0, 0x300000, 0x30ffff, +[](u32, u32, u32) { previous_pc = m68020_get_reg(REG_PREVIOUSPC); });
    start(variant_68020, {0x4e71, 0x23c0, 0x0030, 0x0000});  // nop; move.l d0,$300000
    machine.run(4);
    // The nop takes two bytes, so the move starts at code_start + 2. It is six bytes long, which
    // puts the next instruction at code_start + 8 once the slice is over.
    EXPECT_EQ(previous_pc, code_start + 2);
    EXPECT_EQ(machine.reg(REG_PREVIOUSPC), code_start + 8);
}

// Whoever moves the PC means the instruction that is there now, not the one already prefetched.
TEST_F(M68020, RunsTheInstructionAtAPcThatIsSet) {
    // Both the general number and the core's own have to discard the prefetch. The casts give the
    // list one element type.
    for (const int regnum : {int{REG_PC}, int{M68K_PC}}) {
        start(variant_68020, {0x4e71, 0x4e71});  // nop; nop
        machine.step();
        // The nop at this address has already been fetched and run, so D0 becomes 5 only if the
        // core reads memory again.
        machine.put_words(code_start, {0x7005});  // moveq #5,d0
        machine.set_reg(regnum, code_start);
        machine.step();
        EXPECT_EQ(machine.reg(M68K_D0), 5) << regnum;
    }
}

TEST_F(M68020, TheSpareCallbacksTravelWithTheContextAndAreNeverNull) {
    // Each setter is paired with the context field it should fill, so a callback stored in the
    // wrong slot shows up in the count.
    const std::pair<void (*)(void (*)()), void (*M68020Context::*)()> slots[] = {
        {m68020_core_set_spare_callback_1, &M68020Context::spare_callback_1},
        {m68020_core_set_spare_callback_3, &M68020Context::spare_callback_3},
        {m68020_core_set_spare_callback_4, &M68020Context::spare_callback_4},
        {m68020_core_set_spare_callback_5, &M68020Context::spare_callback_5},
    };
    static int calls;
    for (const auto& [set, slot] : slots) {
        calls = 0;
        set([] { ++calls; });
        M68020Context saved;
        // The copy is taken while the counting callback is installed. Clearing the live slot
        // afterwards must leave the copy alone, and the live slot must still be callable.
        m68020_get_context(&saved);
        set(nullptr);
        (m68020_context.*slot)();
        (saved.*slot)();
        // The one call comes from the saved context; the cleared slot does nothing.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(M68020, ASaveStateBringsBackTheModeTheStacksAndTheStop) {
    start(variant_68020, {0x4e72, 0x3315});  // stop #$3315
    // MSP must be set before the step, because stop loads 0x3315 into SR, and that value has S and
    // M set and so makes MSP the active stack.
    machine.set_reg(M68K_MSP, 0x7000);
    machine.step();
    state_save_set_instance(1);
    const Bytes state = save_machine_state();
    start(variant_68020, {0x4e71});
    // Spoiling ISP and running start again ensure that the values checked below come from the
    // saved state.
    machine.set_reg(M68K_ISP, 0);
    ASSERT_TRUE(load_machine_state(state));
    EXPECT_EQ(machine.reg(M68K_SR), 0x3315);
    EXPECT_EQ(machine.sp(), 0x7000);
    EXPECT_EQ(machine.reg(M68K_ISP), stack_top);
    // A stopped core uses up the whole slice without moving, so the PC stays just past the
    // four-byte stop.
    EXPECT_EQ(machine.run(100), 100);
    EXPECT_EQ(machine.pc(), code_start + 4);
}

TEST_F(M68020, ASaveStateKeepsTheStopAndTheHaltApart) {
    // The value 3 has both bits set, so a state that kept only whether the core was stopped would
    // fail here.
    for (const u32 stopped : {1u, 2u, 3u}) {
        start(variant_68020, {0x4e71});
        m68020_context.stopped = stopped;
        state_save_set_instance(1);
        const Bytes state = save_machine_state();
        m68020_context.stopped = 0;
        ASSERT_TRUE(load_machine_state(state));
        EXPECT_EQ(m68020_context.stopped, stopped);
    }
}

TEST_F(M68020, ReadsItsVariantAsTheCodeThatSelectsIt) {
    const M68020Context unset{};
    // A given context is read as it stands, so an empty one reports 0, while the null pointer
    // below stands for the live core.
    EXPECT_EQ(m68020_core_read_register(&unset, M68020RegisterId::cpu_type), 0);
    for (u32 code = variant_68000; code <= variant_68020; ++code) {
        m68020_core_select_variant(code);
        m68020_core_select_variant(code + 4);  // no variant, and ignored
        EXPECT_EQ(m68020_core_read_register(nullptr, M68020RegisterId::cpu_type), code);
    }
}

}  // namespace
}  // namespace qova
