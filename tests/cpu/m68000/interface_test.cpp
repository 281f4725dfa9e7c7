// The 68000 from the outside: reset, registers, texts and save states.
#include <gmock/gmock.h>

#include "cpu/m68000/m68000.h"
#include "state/registry.h"
#include "support/m68k_machine.h"
#include "support/saved_state.h"

namespace qova {
namespace {

class M68000Interface : public testing::Test {
protected:
    M68kMachine machine{m68000_interface};
};

TEST_F(M68000Interface, ShowsItsRegistersAfterReset) {
    machine.put_words(0, {0x0010, 0xf300, 0xffc0, 0x0402});
    machine.put_words(0xc00402, {0x4e71});
    machine.reset();
    EXPECT_THAT(activecpu_dump_state(),
                testing::AllOf(testing::HasSubstr("PC:C00402 ISP:0010F300 \nSR:00002700 USP:00000000 \n"),
                               testing::HasSubstr("D7:00000000 A7:0010F300 \nC00402: $4E71")));
    machine.set_reg(M68K_SR, 0xa311);
    EXPECT_EQ(activecpu_flags(), "T.S...II...X...C");
}

TEST_F(M68000Interface, ReachesTheStackThroughNegativeRegisterNumbers) {
    machine.set_reg(REG_SP, 0xfffff8);
    machine.set_reg(REG_SP_CONTENTS - 1, 0x12345678);
    machine.set_reg(REG_SP_CONTENTS - 2, 0xffffffff);
    EXPECT_EQ(machine.long_at(0xfffffc), 0x12345678);
    EXPECT_EQ(machine.reg(REG_SP_CONTENTS - 1), 0x12345678);
    EXPECT_EQ(machine.long_at(0), 0) << "the stack does not wrap around";
}

TEST_F(M68000Interface, AFetchOverrideServesPcRelativeOperandsThroughLaterResets) {
    const M68000FetchOverride decrypting = {
        .read_pcrel16 = [](u32 address) { return static_cast<u16>(~address); }};
    machine.reset(&decrypting);
    machine.load_code({0x303a, 0x0010});  // move.w 16(pc),d0
    machine.step();
    EXPECT_EQ(machine.reg(M68K_D0), 0xffff - (M68kMachine::code_start + 2 + 16));
}

TEST_F(M68000Interface, ASaveStateBringsBackTheFlagsAndTheStop) {
    machine.load_code({0x4e72, 0x2315});  // stop #$2315
    machine.set_reg(M68K_D0 + 3, 0xcafe);
    machine.step();
    state_save_set_instance(1);
    const Bytes state = save_machine_state();
    machine.load_code({0x4e71});
    ASSERT_TRUE(load_machine_state(state));
    EXPECT_EQ(machine.reg(M68K_SR), 0x2315);
    EXPECT_EQ(machine.reg(M68K_D0 + 3), 0xcafe);
    EXPECT_EQ(machine.run(100), 100);
    EXPECT_EQ(machine.pc(), M68kMachine::code_start + 4);
}

}  // namespace
}  // namespace qova
