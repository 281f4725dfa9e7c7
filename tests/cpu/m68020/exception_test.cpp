// Exceptions, interrupts and stack frames of the 68020 core, on each of its variants.
#include <gmock/gmock.h>

#include "cpu/m68020/m68020_fixture.h"

namespace qova {
namespace {

using namespace m68020;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr u16 nop = 0x4e71;
constexpr u16 rte = 0x4e73;

std::vector<u32> words_between(const M68kMachine& machine, u32 start, u32 end) {
    std::vector<u32> words;
    for (u32 address = start; address < end; address += 2) words.push_back(machine.word_at(address));
    return words;
}

// From the 68EC020 on, a trap that follows its instruction stacks the instruction's address as well; TRAP #n
// does not.
TEST_F(M68020, DivisionByZeroPushesTheVariantsFrameAndRtePopsIt) {
    constexpr u16 trap_0 = 0x4e40;
    const struct {
        u32 variant;
        std::vector<u16> code;
        std::vector<u32> frame;
    } cases[] = {
        {variant_68000, {0x80fc, 0}, {0x2700, 0, code_start + 4}},
        {variant_68010, {0x80fc, 0}, {0x2700, 0, code_start + 4, 0x0014}},
        {variant_68ec020, {0x80fc, 0}, {0x2700, 0, code_start + 4, 0x2014, 0, code_start}},
        {variant_68020, {0x80fc, 0}, {0x2700, 0, code_start + 4, 0x2014, 0, code_start}},
        {variant_68000, {trap_0}, {0x2700, 0, code_start + 2}},
        {variant_68020, {trap_0}, {0x2700, 0, code_start + 2, 0x0080}},
    };
    machine.put_words(M68kMachine::handler_of(5), {rte});
    machine.put_words(M68kMachine::handler_of(32), {rte});
    for (const auto& [variant, code, frame] : cases) {
        start(variant, code);
        machine.step();
        EXPECT_THAT(words_between(machine, machine.sp(), stack_top), ElementsAreArray(frame)) << variant;
        machine.step();
        EXPECT_EQ(machine.pc(), code_start + 2 * code.size());
        EXPECT_EQ(machine.sp(), stack_top);
    }
}

TEST_F(M68020, ExceptionsTakeTheirVectorAndStackTheRightAddress) {
    constexpr u32 user = 0x0000;
    constexpr u32 supervisor = 0x2700;
    const struct {
        const char* instruction;
        std::vector<u16> code;
        u32 variant;
        u32 sr;
        u32 vector;
        u32 stacked_offset;
    } cases[] = {
        {"andi to sr", {0x027c, 0}, variant_68000, user, 8, 0},
        {"move d0,sr", {0x46c0}, variant_68000, user, 8, 0},
        {"move a0,usp", {0x4e60}, variant_68000, user, 8, 0},
        {"move usp,a0", {0x4e68}, variant_68000, user, 8, 0},
        {"reset", {0x4e70}, variant_68010, user, 8, 0},
        {"rte", {0x4e73}, variant_68020, user, 8, 0},
        {"movec d0,vbr", {0x4e7b, 0x0801}, variant_68010, user, 8, 0},
        {"movec vbr,d0", {0x4e7a, 0x0801}, variant_68ec020, user, 8, 0},
        {"stop", {0x4e72, 0x2000}, variant_68020, user, 8, 0},
        {"move from sr", {0x40c0}, variant_68010, user, 8, 0},
        {"moves", {0x0e90, 0}, variant_68010, user, 8, 0},
        {"moves", {0x0e90, 0}, variant_68000, user, 4, 0},
        {"movec cacr,d0", {0x4e7a, 0x0002}, variant_68ec020, supervisor, 4, 0},
        {"bfextu", {0xe9c0, 0}, variant_68ec020, supervisor, 4, 0},
        {"tst.w a0", {0x4a48}, variant_68010, supervisor, 4, 0},
        {"bkpt", {0x484b}, variant_68020, supervisor, 4, 0},
        {"line A", {0xa123}, variant_68020, user, 10, 0},
        {"line F", {0xf123}, variant_68020, user, 11, 0},
        {"trapt.l", {0x50fb, 0, 0}, variant_68020, user, 7, 6},
        {"chk.l #-1,d0", {0x413c, 0xffff, 0xffff}, variant_68020, user, 6, 6},
        {"chk2.b 2(pc),d0 against 1..2", {0x00fa, 0x0800, 2, 0x0102}, variant_68020, user, 6, 6},

        // What a variant lacks is an illegal instruction.
        {"move from ccr", {0x42c0}, variant_68000, supervisor, 4, 0},
        {"movec vbr,d0", {0x4e7a, 0x0801}, variant_68000, supervisor, 4, 0},
        {"rtd", {0x4e74, 8}, variant_68000, supervisor, 4, 0},
        {"callm", {0x06d0, 0}, variant_68010, supervisor, 4, 0},
        {"rtm", {0x06c0}, variant_68010, supervisor, 4, 0},
        {"bra.l", {0x60ff, 0, 0x10}, variant_68ec020, supervisor, 4, 0},
        {"bsr.l", {0x61ff, 0, 0x10}, variant_68000, supervisor, 4, 0},
        {"link.l", {0x4808, 0, 0}, variant_68ec020, supervisor, 4, 0},
        {"extb.l", {0x49c0}, variant_68ec020, supervisor, 4, 0},
        {"cmpi.w #0,(d16,pc)", {0x0c7a, 0, 0}, variant_68ec020, supervisor, 4, 0},
        {"mulu.l d0,d0", {0x4c00, 0}, variant_68ec020, supervisor, 4, 0},
        {"divu.l d0,d0", {0x4c40, 0}, variant_68ec020, supervisor, 4, 0},
        {"pack", {0x8340, 0}, variant_68ec020, supervisor, 4, 0},
        {"unpk", {0x8380, 0}, variant_68ec020, supervisor, 4, 0},
        {"cas2.w", {0x0cfc, 0, 0}, variant_68ec020, supervisor, 4, 0},
        {"cmp2.b (a0),d0", {0x00d0, 0}, variant_68ec020, supervisor, 4, 0},
        {"chk.l d1,d0", {0x4101}, variant_68ec020, supervisor, 4, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.instruction);
        start(test.variant, test.code);
        machine.set_reg(M68K_SR, test.sr);
        machine.step();
        EXPECT_EQ(machine.pc(), M68kMachine::handler_of(test.vector));
        EXPECT_EQ(machine.long_at(machine.sp() + 2), code_start + test.stacked_offset);
    }
}

TEST_F(M68020, OnlyThe68000LetsAUserProgramReadSr) {
    for (u32 variant = variant_68000; variant <= variant_68020; ++variant) {
        start(variant, {0x40c0});  // move sr,d0
        machine.set_reg(M68K_SR, 0x001f);
        machine.step();
        const bool runs = variant == variant_68000;
        EXPECT_EQ(machine.pc(), runs ? code_start + 2 : M68kMachine::handler_of(8)) << variant;
        EXPECT_EQ(machine.reg(M68K_D0), runs ? 0x001f : 0) << variant;
    }
}

TEST_F(M68020, RteLeavesAFrameOfAnUnknownFormatInPlace) {
    // The 68010 knows only the normal frame, and the 68020 none beyond the one with the instruction.
    const std::pair<u32, u16> frames[] = {
        {variant_68010, 0x1018},
        {variant_68010, 0x2018},
        {variant_68020, 0x3018},
    };
    for (const auto& [variant, format_word] : frames) {
        start(variant, {rte});
        machine.put_words(stack_top, {0x2700, 0, 0x3000, format_word});
        machine.step();
        EXPECT_EQ(machine.pc(), M68kMachine::handler_of(14)) << format_word;
        EXPECT_THAT(words_between(machine, machine.sp(), stack_top),
                    ElementsAre(0x2700, 0, code_start + 2, 0x0038));
    }
}

TEST_F(M68020, AnInterruptInMasterModeUsesBothStacksAndOneRteRestoresThem) {
    constexpr u32 master_top = 0x7000;
    start(variant_68020, {nop});
    machine.put_words(M68kMachine::handler_of(24 + 5), {rte});
    machine.set_reg(M68K_MSP, master_top);
    machine.set_reg(M68K_SR, 0xb400);
    machine.set_irq_line(5);
    EXPECT_EQ(machine.reg(M68K_SR), 0x2500);
    EXPECT_THAT(words_between(machine, machine.reg(M68K_MSP), master_top),
                ElementsAre(0xb400, 0, code_start, 0x0074));
    EXPECT_THAT(words_between(machine, machine.sp(), stack_top), ElementsAre(0xb400, 0, code_start, 0x1074));

    EXPECT_EQ(machine.step(), 30 + 20) << "the interrupt is charged to this slice";
    EXPECT_EQ(machine.pc(), code_start);
    EXPECT_EQ(machine.reg(M68K_SR), 0xb400);
    EXPECT_EQ(machine.sp(), master_top);
    EXPECT_EQ(machine.reg(M68K_ISP), stack_top);
}

// The 68EC020 has no throwaway frame: the handler runs on the master stack.
TEST_F(M68020, The68ec020TakesAnInterruptInMasterModeOnTheMasterStackAlone) {
    constexpr u32 master_top = 0x7000;
    start(variant_68ec020, {nop});
    machine.set_reg(M68K_MSP, master_top);
    machine.set_reg(M68K_SR, 0x3400);
    machine.set_irq_line(5);
    EXPECT_EQ(machine.reg(M68K_SR), 0x3500);
    EXPECT_EQ(machine.pc(), M68kMachine::handler_of(24 + 5));
    EXPECT_THAT(words_between(machine, machine.sp(), master_top), ElementsAre(0x3400, 0, code_start, 0x0074));
    EXPECT_EQ(machine.reg(M68K_ISP), stack_top);
}

// The 68000 and the 68010 have neither T0 nor M. Where M exists, setting it moves A7 to the master stack.
TEST_F(M68020, MoveToSrKeepsTheBitsThatTheVariantHas) {
    constexpr u32 master_top = 0x7000;
    const std::pair<u32, u32> images[] = {
        {variant_68000, 0xa71f},
        {variant_68010, 0xa71f},
        {variant_68ec020, 0xf71f},
        {variant_68020, 0xf71f},
    };
    for (const auto& [variant, image] : images) {
        start(variant, {0x46fc, 0xffff});  // move #$ffff,sr
        machine.set_reg(M68K_MSP, master_top);
        machine.step();
        EXPECT_EQ(machine.reg(M68K_SR), image) << variant;
        EXPECT_EQ(machine.sp(), image & 0x1000 ? master_top : stack_top) << variant;
    }
}

TEST_F(M68020, AnInterruptThatRteAdmitsReturnsWhereRteWent) {
    start(variant_68010, {rte});
    machine.put_words(stack_top, {0x2000, 0, 0x3000, 0x0000});
    machine.set_irq_line(3);
    machine.step();
    EXPECT_EQ(machine.pc(), M68kMachine::handler_of(24 + 3));
    EXPECT_THAT(words_between(machine, machine.sp(), stack_top + 8), ElementsAre(0x2000, 0, 0x3000, 0x006c));
}

TEST_F(M68020, ExceptionsAndInterruptsFindTheirVectorsThroughTheVbr) {
    constexpr u32 table = 0x10000;
    start(variant_68010, {0x4e7b, 0x0801, 0x4afc});  // movec d0,vbr; illegal
    machine.set_reg(M68K_D0, table);
    machine.put_long(table + 4 * 4, 0x5000);
    machine.put_long(table + 4 * (24 + 2), 0x5100);
    machine.step();
    machine.step();
    EXPECT_EQ(machine.pc(), 0x5000);
    machine.set_reg(M68K_SR, 0x2000);
    machine.set_irq_line(2);
    EXPECT_EQ(machine.pc(), 0x5100);
}

TEST_F(M68020, LevelSevenInterruptsOnceForEachRise) {
    start(variant_68000, {nop});
    m68020_set_irq_callback([](int) { return autovector; });
    machine.set_irq_line(IRQ_LINE_NMI);
    machine.set_irq_line(IRQ_LINE_NMI);
    EXPECT_EQ(machine.sp(), stack_top - 6);
    machine.set_irq_line(IRQ_LINE_NMI, false);
    machine.set_irq_line(IRQ_LINE_NMI);
    EXPECT_EQ(machine.sp(), stack_top - 12);
}

TEST_F(M68020, TheAcknowledgeChoosesTheVector) {
    static int answer;
    const std::pair<int, u32> handlers[] = {
        {64, M68kMachine::handler_of(64)},
        {-2, M68kMachine::handler_of(24)},  // spurious
        {65, M68kMachine::handler_of(15)},  // its vector is zero
        {300, code_start + 4},              // no interrupt at all
    };
    for (const auto& [given, handler] : handlers) {
        answer = given;
        start(variant_68010, {0x027c, 0xf8ff});  // andi #$f8ff,sr
        machine.put_long(4 * 65, 0);
        m68020_set_irq_callback([](int level) {
            m68020_set_irq_line(level, false);
            return answer;
        });
        machine.set_irq_line(3);
        machine.step();
        EXPECT_EQ(machine.pc(), handler) << given;
    }
}

TEST_F(M68020, AnInterruptEndsAStopButNotAHalt) {
    start(variant_68020, {0x4e72, 0x2200});
    EXPECT_EQ(machine.run(100), 108);
    machine.set_irq_line(2);
    EXPECT_EQ(machine.run(100), 100);
    EXPECT_EQ(machine.pc(), code_start + 4);
    machine.set_irq_line(3);
    EXPECT_EQ(machine.pc(), M68kMachine::handler_of(24 + 3));

    m68020_core_pulse_halt();
    machine.set_irq_line(IRQ_LINE_NMI);
    EXPECT_EQ(machine.run(100), 100);
    EXPECT_EQ(machine.pc(), M68kMachine::handler_of(24 + 3));
}

TEST_F(M68020, ASliceCanBeCutShort) {
    start(variant_68020, {0x60fe});
    EXPECT_EQ(machine.run(1000), 1010) << "a branch to itself uses the slice up at once";

    start(variant_68000, {nop, 0x4e70, nop});
    cpu_set_m68k_reset_hook(0, m68020_core_end_timeslice);
    EXPECT_EQ(machine.run(1000), 4 + 132);
}

}  // namespace
}  // namespace qova
