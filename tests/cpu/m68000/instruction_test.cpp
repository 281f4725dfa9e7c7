// The 68000's instructions: results, cycles, exceptions and the end of a slice.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cpu/m68000/core.h"
#include "cpu/m68000/m68000.h"
#include "support/m68k_machine.h"
#include "support/m68k_vectors.h"

namespace game_logic {
#include "game_logic.c"
}

namespace qova {
namespace {

constexpr u32 code_start = M68kMachine::code_start;
constexpr u32 stack_top = M68kMachine::stack_top;
constexpr u32 user_stack = 0x6000;
constexpr u16 nop = 0x4e71;

class M68000 : public testing::Test {
protected:
    void enter_user_mode() {
        machine.set_reg(M68K_SR, 0x0000);
        machine.set_reg(M68K_A7, user_stack);
    }

    void expect_exception(u32 vector, u32 stacked_pc) {
        EXPECT_EQ(machine.pc(), M68kMachine::handler_of(vector));
        EXPECT_EQ(machine.long_at(machine.sp() + 2), stacked_pc);
    }

    M68kMachine machine{m68000_interface};
};

TEST_F(M68000, PassesTheVectors) {
    const std::vector<VectorCase> vectors = read_vectors();
    if (vectors.empty()) GTEST_SKIP() << "the cases are not there";
    expect_vectors_pass(machine, vectors);
}

TEST_F(M68000, CompiledGameLogicGivesTheHostsChecksum) {
    ASSERT_TRUE(machine.load_image(GAME_LOGIC_IMAGE));
    machine.set_reg(M68K_D0, 60);
    machine.run(50'000'000);
    EXPECT_EQ(machine.reg(M68K_D0), game_logic::run(60));
}

TEST_F(M68000, RefusesOnlyTheOpcodesThatAreNoInstruction) {
    EXPECT_EQ(std::ranges::count(m68000::m68000_jump_table, &m68000::m68000_op_illegal), 8812);
}

TEST_F(M68000, ChargesItsCycles) {
    const struct {
        const char* instruction;
        std::vector<u16> code;
        int cycles;
    } cases[] = {
        {"move.w -(a0),-(a1)", {0x3320}, 16},
        {"move.l #1,d0", {0x203c, 0, 1}, 4},
        {"move.l 0(a0,d0.w),$2000.l", {0x23f0, 0, 0, 0x2000}, 34},
        {"movem.l d0-d2,-(a7)", {0x48e7, 0xe000}, 32},
        {"movem.w (a0)+,d0/d1", {0x4c98, 0x0003}, 8},
        {"movem.w 0(pc,d0.w),d1", {0x4cbb, 0x0002, 0}, 30},
        {"movep.l d0,0(a0)", {0x01c8, 0}, 36},
        {"lea 0(a0,d0.w),a1", {0x43f0, 0}, 26},
        {"pea 0(pc)", {0x487a, 0}, 28},
        {"add.l d1,d0", {0xd081}, 8},
        {"add.l #1,d0", {0xd0bc, 0, 1}, 6},
        {"cmpa.w (a0),a1", {0xb2d0}, 8},
        {"addi.l #1,(a0)", {0x0690, 0, 1}, 28},
        {"cmpi.l #1,d0", {0x0c80, 0, 1}, 14},
        {"cmpi.b #1,(a0)", {0x0c10, 1}, 12},
        {"andi.l #1,d0", {0x0280, 0, 1}, 14},
        {"addq.l #1,(a0)", {0x5290}, 20},
        {"addq.w #1,a0", {0x5248}, 8},
        {"subx.l -(a0),-(a1)", {0x9388}, 30},
        {"neg.l (a0)", {0x4490}, 14},
        {"nbcd (a0)", {0x4810}, 12},
        {"eor.l d1,d0", {0xb380}, 12},
        {"bclr #1,d0", {0x0880, 1}, 14},
        {"btst d0,#1", {0x013c, 1}, 4},
        {"tas (a0)", {0x4ad0}, 18},
        {"muls (a0),d0", {0xc1d0}, 74},
        {"divu #1,d0", {0x80fc, 1}, 137},
        {"divs 2(a0,d0.w),d0", {0x81f0, 2}, 162},
        {"divu d1,d0 by zero", {0x80c1}, 80},
        {"asl.l #1,d0", {0xe380}, 8},
        {"lsr.l #8,d0", {0xe088}, 24},
        {"ror.w (a0)", {0xe6d0}, 12},
        {"beq.w not taken", {0x6700, 0x10}, 8},
        {"bne.s taken", {0x6610}, 10},
        {"dbf expiring", {0x51c8, 0xfffe}, 12},
        {"st d0", {0x50c0}, 6},
        {"jsr (a0)", {0x4e90}, 24},
        {"chk #10,d0", {0x41bc, 10}, 10},
        {"trap #15", {0x4e4f}, 38},
    };
    for (const auto& [instruction, code, cycles] : cases) {
        machine.load_code(code);
        EXPECT_EQ(machine.step(), cycles) << instruction;
    }
}

// The vectors mask these flags out.
TEST_F(M68000, SetsTheFlagsThatTheManualLeavesUndefined) {
    const struct {
        const char* instruction;
        std::vector<u16> code;
        u32 d0, d1, ccr_before, ccr_after;
    } cases[] = {
        {"abcd d1,d0 giving $83", {0xc101}, 0x45, 0x38, 0x0e, 0x00},
        {"abcd d1,d0 with a carry", {0xc101}, 0x99, 0x01, 0x06, 0x1d},
        {"sbcd d1,d0 with a borrow", {0x8101}, 0x00, 0x50, 0x02, 0x19},
        {"nbcd d0 giving $50", {0x4800}, 0x50, 0, 0x0a, 0x11},
        {"divu d1,d0 that overflows", {0x80c1}, 0x20000, 1, 0x0d, 0x0e},
        {"divs d1,d0 by zero", {0x81c1}, 1, 0, 0x1f, 0x1e},
        {"chk d1,d0 within the bound", {0x4181}, 5, 10, 0x0f, 0x0f},
        {"chk d1,d0 above it", {0x4181}, 11, 10, 0x0f, 0x07},
    };
    for (const auto& [instruction, code, d0, d1, ccr_before, ccr_after] : cases) {
        machine.load_code(code);
        machine.set_reg(M68K_D0, d0);
        machine.set_reg(M68K_D0 + 1, d1);
        machine.set_reg(M68K_SR, 0x2700 | ccr_before);
        machine.step();
        EXPECT_EQ(machine.reg(M68K_SR), 0x2700 | ccr_after) << instruction;
    }
}

TEST_F(M68000, ExceptionsStackTheRightAddress) {
    const struct {
        const char* instruction;
        std::vector<u16> code;
        u32 vector;
        u32 stacked_pc;
    } cases[] = {
        {"illegal", {0x4afc}, 4, code_start},
        {"movec", {0x4e7a, 0x0801}, 4, code_start},
        {"line A", {0xa123}, 10, code_start},
        {"line F", {0xf000}, 11, code_start},
        {"divs #0,d0", {0x81fc, 0}, 5, code_start + 4},
        {"bra.s to an odd address", {0x60ff}, 3, code_start - 1},
    };
    for (const auto& [instruction, code, vector, stacked_pc] : cases) {
        SCOPED_TRACE(instruction);
        machine.load_code(code);
        machine.step();
        expect_exception(vector, stacked_pc);
    }
}

TEST_F(M68000, PrivilegedInstructionsDoNothingInUserMode) {
    const struct {
        const char* instruction;
        std::vector<u16> code;
        int cycles;
    } cases[] = {
        {"move (a0)+,sr", {0x46d8}, 38 + 16}, {"ori #$2000,sr", {0x007c, 0x2000}, 38 + 20},
        {"move usp,a0", {0x4e68}, 38 + 4},    {"stop #$2000", {0x4e72, 0x2000}, 38 + 4},
        {"rte", {0x4e73}, 38 + 20},
    };
    for (const auto& [instruction, code, cycles] : cases) {
        SCOPED_TRACE(instruction);
        machine.load_code(code);
        enter_user_mode();
        EXPECT_EQ(machine.step(), cycles);
        expect_exception(8, code_start);
        EXPECT_EQ(machine.sp(), stack_top - 6);
        EXPECT_EQ(machine.reg(M68K_USP), user_stack);
        EXPECT_EQ(machine.reg(M68K_A0), 0);
    }
}

TEST_F(M68000, AnOddVectorIsAnAddressErrorOnTopOfItsException) {
    machine.load_code({0x4e40});  // trap #0
    machine.put_long(4 * 32, 0x3001);
    EXPECT_EQ(machine.step(), 38);
    expect_exception(3, 0x2fff);
    EXPECT_EQ(machine.long_at(machine.sp() + 6 + 2), code_start + 2) << "the trap's own frame lies below";
}

TEST_F(M68000, AnOddAddressErrorVectorHaltsUntilReset) {
    machine.load_code({0x60ff});
    machine.put_long(4 * 3, 0x2001);
    machine.run(1000);
    machine.set_irq_line(IRQ_LINE_NMI);
    EXPECT_EQ(machine.run(1000), 1000);
    EXPECT_EQ(machine.sp(), stack_top - 6);

    machine.load_code({nop});
    EXPECT_EQ(machine.step(), 4);
}

TEST_F(M68000, ASliceEndsByTheRuleOfItsLastInstruction) {
    machine.put_words(M68kMachine::handler_of(32), {nop});
    machine.load_code({nop, nop, nop});
    EXPECT_EQ(machine.run(4), 8) << "most instructions go on at zero";
    machine.load_code({0x4e40});
    EXPECT_EQ(machine.run(38), 38) << "TRAP stops at zero";

    static int resets;
    machine.load_code({0x4e70, nop, nop});
    cpu_set_m68k_reset_hook(0, [] { ++resets; });
    EXPECT_EQ(machine.run(0), 132 + 4) << "RESET always goes on";
    EXPECT_EQ(resets, 1);
}

TEST_F(M68000, TheOpcodeAfterResetSurvivesTheBoardsReset) {
    machine.load_code({0x4e70, 0x4ed0});  // reset; jmp (a0)
    machine.set_reg(M68K_A0, 0x2000);
    cpu_set_m68k_reset_hook(0, [] { m68000::Bus::write_word(code_start + 2, nop); });
    machine.step();
    EXPECT_EQ(machine.pc(), 0x2000);
}

TEST_F(M68000, ReturnAddressesKeepTheUpperByteOfTheLastJump) {
    machine.load_code({0x4ef9, 0xff00, code_start + 6, 0x6110});  // jmp $ff001006; bsr.s
    machine.step();
    EXPECT_EQ(machine.pc(), code_start + 6);
    machine.step();
    EXPECT_EQ(machine.long_at(machine.sp()), 0xff000000 + code_start + 8);
}

TEST_F(M68000, AMemoryHandlerSeesTheExactPcAndMayEndTheSlice) {
    static u32 pc_at_read, pc_at_write;
    install_mem_read16_handler(
        0, 0x300000, 0x300001, +[](u32, u16) -> u16 {
            pc_at_read = activecpu_get_reg(REG_PC);
            return 0;
        });
    install_mem_write16_handler(
        0, 0x300000, 0x300001, +[](u32, u16, u16) {
            pc_at_write = activecpu_get_reg(REG_PC);
            activecpu_adjust_icount(-activecpu_get_icount());
        });
    machine.load_code({nop, 0x33f9, 0x30, 0, 0x30, 0, nop});  // move.w $300000,$300000
    machine.run(1000);
    EXPECT_EQ(pc_at_read, code_start + 8);
    EXPECT_EQ(pc_at_write, code_start + 12);
    EXPECT_EQ(machine.pc(), code_start + 12);
    EXPECT_EQ(machine.reg(REG_PREVIOUSPC), code_start + 2);
}

TEST_F(M68000, TheInstructionsOfThe68010RunWhenTheContextAsks) {
    // movec d0,vbr; movec d0,dfc; move ccr,d1; rtd #8
    machine.load_code({0x4e7b, 0x0801, 0x4e7b, 0x0001, 0x42c1, 0x4e74, 8});
    m68000_context.is_68010 = true;
    machine.set_reg(M68K_D0, 0x12346);
    machine.set_reg(M68K_SR, 0x2715);
    machine.put_long(stack_top, 0x2000);
    EXPECT_EQ(machine.run(29), 4 + 4 + 6 + 16);
    EXPECT_EQ(machine.reg(M68K_VBR), 0x12346);
    EXPECT_EQ(machine.reg(M68K_DFC), 6);
    EXPECT_EQ(machine.reg(M68K_D0 + 1), 0x15);
    EXPECT_EQ(machine.pc(), 0x2000);
    EXPECT_EQ(machine.sp(), stack_top + 12);
}

// Interrupts

TEST_F(M68000, AnInterruptWaitsForTheMaskAndLeavesUserMode) {
    machine.load_code({0x46fc, 0x0200, 0x4e71});  // move #$0200,sr
    machine.set_reg(M68K_USP, user_stack);
    machine.set_irq_line(3);
    EXPECT_EQ(machine.pc(), code_start);

    EXPECT_EQ(machine.run(12), 12 + 46);
    expect_exception(24 + 3, code_start + 4);
    EXPECT_EQ(machine.word_at(machine.sp()), 0x0200);
    EXPECT_EQ(machine.reg(M68K_SR), 0x2300);
    EXPECT_EQ(machine.reg(M68K_USP), user_stack);

    // The request was consumed, so the handler's RTE is not interrupted again.
    machine.put_words(machine.pc(), {0x4e73});
    machine.run(20);
    EXPECT_EQ(machine.pc(), code_start + 6);
    EXPECT_EQ(machine.sp(), user_stack);
}

TEST_F(M68000, LevelSevenIgnoresTheMaskAndTakesTheAcknowledgedVector) {
    machine.load_code({nop});
    m68000_set_irq_callback([](int level) { return 64 + level; });
    m68k_icount = 123;
    machine.set_irq_line(IRQ_LINE_NMI);
    expect_exception(64 + 7, code_start);
    EXPECT_EQ(m68k_icount, 123);
}

TEST_F(M68000, AnRteThatLowersTheMaskLetsThePendingInterruptIn) {
    machine.load_code({0x4e73});
    machine.put_words(stack_top - 6, {0x0000, 0x0000, 0x2000});  // to $2000 in user mode, mask 0
    machine.set_reg(M68K_A7, stack_top - 6);
    machine.set_reg(M68K_USP, user_stack);
    machine.set_irq_line(2);
    EXPECT_EQ(machine.pc(), code_start);

    EXPECT_EQ(machine.run(20), 20 + 46);
    expect_exception(24 + 2, 0x2000);
    EXPECT_EQ(machine.word_at(machine.sp()), 0x0000) << "the frame holds the user's SR";
    EXPECT_EQ(machine.reg(M68K_USP), user_stack);
}

TEST_F(M68000, StopLastsUntilAnInterruptIsTaken) {
    machine.load_code({0x4e72, 0x2200, nop});
    EXPECT_EQ(machine.run(1000), 1004);
    for (const bool asserted : {false, true}) {
        machine.set_irq_line(2, asserted);
        EXPECT_EQ(machine.run(1000), 1000);
        EXPECT_EQ(machine.pc(), code_start + 4);
    }
    machine.put_words(M68kMachine::handler_of(24 + 3), {nop});
    machine.set_irq_line(3);
    expect_exception(24 + 3, code_start + 4);
    EXPECT_EQ(machine.step(), 4);

    machine.load_code({0x4e72, 0x2000});
    machine.set_irq_line(1);
    EXPECT_EQ(machine.step(), 46) << "a pending level that the new mask admits is taken at once";
    expect_exception(24 + 1, code_start + 4);
}

TEST_F(M68000, SurvivesRandomCode) {
    std::mt19937 random(68000);
    machine.fill_at_random(random);
    for (int burst = 0; burst < 20'000; ++burst) {
        machine.restart_at_random(random);
        m68000_context.is_68010 = burst % 4 == 0;
        ASSERT_GE(machine.run(500), 500);
    }
}

}  // namespace
}  // namespace qova
