// What the instructions of the 68020 core compute, and what they cost on each variant.
#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "cpu/m68020/bus.h"
#include "cpu/m68020/m68020_fixture.h"
#include "cpu/m68020/opcode_table.h"
#include "support/log_capture.h"
#include "support/m68k_vectors.h"

namespace wide_arithmetic {
#include "wide_arithmetic.c"
}

namespace qova {
namespace {

using namespace m68020;

constexpr int d0 = M68K_D0, d1 = d0 + 1, d2 = d0 + 2, d3 = d0 + 3;
constexpr int a0 = M68K_A0, a1 = a0 + 1, a7 = M68K_A7;
constexpr int sr = M68K_SR;
constexpr u32 data = 0x2000;

TEST_F(M68020, TheTableCoversItsOpcodes) {
    EXPECT_EQ(m68020_opcode_rows().size(), 1962);
    EXPECT_EQ(std::ranges::count(m68020_jump_table, &m68020_op_illegal), 9925);
}

// What a case holds before its instruction, read as the instruction reads it.
class CaseState {
public:
    explicit CaseState(const VectorState& state) : state_(state) {}

    u32 d(u32 number) const { return reg("d" + std::to_string(number)); }
    u32 a(u32 number) const {
        if (number < 7) return reg("a" + std::to_string(number));
        return reg(reg("sr") & 0x2000 ? "ssp" : "usp");
    }
    u32 pc() const { return reg("pc"); }

    // Memory that the case leaves out reads as zero.
    u8 byte_at(u32 address) const {
        const auto found = state_.memory.find(address & 0xffffff);
        return found != state_.memory.end() ? found->second : 0;
    }
    u32 word_at(u32 address) const { return byte_at(address) << 8 | byte_at(address + 1); }

private:
    u32 reg(const std::string& name) const {
        const auto found = state_.registers.find(name);
        return found != state_.registers.end() ? found->second : 0;
    }

    const VectorState& state_;
};

u32 word_extended(u32 word) {
    return static_cast<u32>(static_cast<i16>(word));
}

// Where NBCD finds its byte in memory, from the extension words that follow its opcode.
u32 nbcd_address(const CaseState& before, u32 opcode) {
    const u32 n = opcode & 7;
    const u32 extension = before.word_at(before.pc() + 2);
    switch (opcode >> 3 & 7) {
    case 4: return before.a(n) - (n == 7 ? 2 : 1);
    case 5: return before.a(n) + word_extended(extension);
    case 6: {
        const u32 index_number = extension >> 12 & 7;
        const u32 index = extension & 0x8000 ? before.a(index_number) : before.d(index_number);
        const u32 displacement = static_cast<u32>(static_cast<i8>(extension & 0xff));
        return before.a(n) + (extension & 0x0800 ? index : word_extended(index)) + displacement;
    }
    case 7: return n == 0 ? word_extended(extension) : extension << 16 | before.word_at(before.pc() + 4);
    default: return before.a(n);  // (An) and (An)+
    }
}

// The bytes that ABCD, SBCD or NBCD works on; none for another instruction.
std::vector<u8> decimal_operands(const VectorCase& vector) {
    const CaseState before(vector.before);
    const u32 opcode = vector.opcode();
    const bool is_abcd_or_sbcd = (opcode & 0xf1f0) == 0xc100 || (opcode & 0xf1f0) == 0x8100;
    if (is_abcd_or_sbcd && (opcode & 8) == 0) {
        return {static_cast<u8>(before.d(m68k::y_field(opcode))),
                static_cast<u8>(before.d(m68k::x_field(opcode)))};
    }
    if (is_abcd_or_sbcd) {
        // -(Ay),-(Ax): the source's register steps first, and twice if it is the destination's as well.
        std::map<u32, u32> stepped;
        const auto step_down = [&](u32 n) {
            const u32 address = stepped.contains(n) ? stepped[n] : before.a(n);
            return stepped[n] = address - (n == 7 ? 2 : 1);
        };
        const u32 source = step_down(m68k::y_field(opcode));
        const u32 destination = step_down(m68k::x_field(opcode));
        return {before.byte_at(source), before.byte_at(destination)};
    }
    if ((opcode & 0xffc0) != 0x4800) return {};
    if ((opcode & 0x38) == 0) return {static_cast<u8>(before.d(opcode & 7))};
    return {before.byte_at(nbcd_address(before, opcode))};
}

// The two classes of case in which this core departs from a real 68000.

// Its decimal corrections assume decimal digits.
bool has_digits_above_nine(const VectorCase& vector) {
    const auto is_decimal = [](u8 value) { return (value & 0x0f) <= 0x09 && (value & 0xf0) <= 0x90; };
    return !std::ranges::all_of(decimal_operands(vector), is_decimal);
}

// It takes a displacement byte of 0xff for the 68020's long branch on every variant.
bool branches_by_minus_one(const VectorCase& vector) {
    return (vector.opcode() & 0xf0ff) == 0x60ff;
}

TEST_F(M68020, PassesTheVectorsAsA68000) {
    std::vector<VectorCase> vectors = read_vectors();
    if (vectors.empty()) GTEST_SKIP() << "the cases are not there";
    std::erase_if(vectors, has_digits_above_nine);
    std::erase_if(vectors, branches_by_minus_one);
    m68020_core_select_variant(variant_68000);
    expect_vectors_pass(machine, vectors);
}

// Cases in the file's form for each decimal form, some with a byte above nine next to the operand.
TEST(M68020Vectors, LeaveOutDecimalOperandsWithDigitsAboveNineInEveryForm) {
    const struct {
        const char* line;
        bool left_out;
    } cases[] = {
        {"c300 [ABCD D0, D1] | d0=1a d1=22 | ", true},
        {"c300 [ABCD D0, D1] | d0=ff19 d1=22 | ", false},
        {"8300 [SBCD D0, D1] | d0=19 d1=f0 | ", true},
        {"c308 [ABCD -(A0), -(A1)] | a0=1001 a1=2001 @1000=09 @2000=a0 | ", true},
        {"c308 [ABCD -(A0), -(A1)] | a0=1001 a1=2001 @1000=09 @1001=ff @2000=99 | ", false},
        {"8308 [SBCD -(A0), -(A1)] | a0=1001 a1=2001 @1000=0c @2000=00 | ", true},
        {"c309 [ABCD -(A1), -(A1)] | a1=1002 @1000=45 @1001=b0 | ", true},
        {"c309 [ABCD -(A1), -(A1)] | a1=1002 @1000=45 @1001=50 @1002=ee | ", false},
        {"cf0f [ABCD -(A7), -(A7)] | sr=2700 ssp=1004 usp=2004 @1000=c0 @1002=99 | ", true},
        {"cf0f [ABCD -(A7), -(A7)] | sr=2700 ssp=1004 usp=2004 @1001=c0 @2000=c0 | ", false},
        {"8f0f [SBCD -(A7), -(A7)] | sr=0700 ssp=1004 usp=2004 @2002=0f | ", true},
        {"4802 [NBCD D2] | d2=9b | ", true},
        {"4802 [NBCD D2] | d2=ab99 | ", false},
        {"4810 [NBCD (A0)] | a0=1000 @1000=fa | ", true},
        {"4818 [NBCD (A0)+] | a0=1000 @1000=0a | ", true},
        {"4820 [NBCD -(A0)] | a0=1001 @1000=a0 @1001=00 | ", true},
        {"4820 [NBCD -(A0)] | a0=1001 @1000=00 @1001=a0 | ", false},
        {"4827 [NBCD -(A7)] | sr=2700 ssp=1002 @1000=aa @1001=00 | ", true},
        {"4828 [NBCD (d16, A0)] | a0=1000 pc=c00 @c00=4828fffe @ffe=b1 | ", true},
        {"4830 [NBCD (d8, A0, Xn)] | a0=1000 d1=ffff0004 pc=c00 @c00=48301002 @1006=1c | ", true},
        {"4830 [NBCD (d8, A0, Xn)] | a0=1000 d1=ffff0004 pc=c00 @c00=48301802 @1006=1c | ", false},
        {"4838 [NBCD (xxx).w] | pc=c00 @c00=48388000 @ff8000=d0 | ", true},
        {"4839 [NBCD (xxx).l] | pc=c00 @c00=483900123456 @123456=0d | ", true},
        {"d200 [ADD.b D0, D1] | d0=ff d1=ff | ", false},
    };
    for (const auto& [line, left_out] : cases) {
        EXPECT_EQ(has_digits_above_nine(parse_vector(line)), left_out) << line;
    }
}

TEST_F(M68020, CompiledCGivesTheHostsChecksum) {
    ASSERT_TRUE(machine.load_image(WIDE_ARITHMETIC_IMAGE));
    machine.set_reg(d0, 2000);
    machine.run(50'000'000);
    EXPECT_EQ(machine.reg(d0), wide_arithmetic::run(2000));
}

// The state around one instruction: registers, and the two longs at `data`, where A0 points unless it is set.
struct State {
    std::vector<std::pair<int, u32>> registers;
    u64 memory = 0;
};

struct InstructionCase {
    const char* instruction;
    std::vector<u16> code;
    State before;
    State after;
};

// What neither the vectors nor compiled C reach.
// clang-format off
const InstructionCase instruction_cases[] = {
    {"move.l (8,a0,d1.w*4),d0", {0x2030, 0x1408}, {{{d1, 0xffff}}, 0x11223344},
     {{{d0, 0x11223344}}, 0x11223344}},
    {"lea ([4,a0],d1.l*2,$100),a1", {0x43f0, 0x1b26, 4, 0x100}, {{{d1, 3}}, 0x5000},
     {{{a1, 0x5106}}, 0x5000}},
    {"lea ([$2000.l,d1.w],-1.l),a1", {0x43f0, 0x11b3, 0, data, 0xffff, 0xffff}, {{{d1, 4}}, 0x5000},
     {{{a1, 0x4fff}}, 0x5000}},
    {"lea ([-8,a0],-2),a1", {0x43f0, 0x0162, 0xfff8, 0xfffe}, {{{a0, data + 8}}, 0x5000ull << 32},
     {{{a1, 0x4ffe}}, 0x5000ull << 32}},
    {"move.l d0,1(a0)", {0x2140, 1}, {{{d0, 0xaabbccdd}}}, {{}, 0x00aabbcc'dd000000}},
    {"extb.l d0", {0x49c0}, {{{d0, 0x1280}}}, {{{d0, 0xffffff80}, {sr, 0x2708}}}},
    {"link.l a7,#-$10000", {0x480f, 0xffff, 0}, {{{a7, data + 8}}}, {{{a7, data + 4 - 0x10000}}, data + 4}},
    {"unlk a7", {0x4e5f}, {{{a7, data + 4}}, 0x5678}, {{{a7, 0x5678}}, 0x5678}},
    {"rtd #8", {0x4e74, 8}, {{{a7, data + 4}}, 0x3000}, {{{a7, data + 16}, {M68K_PC, 0x3000}}, 0x3000}},
    {"bsr.l", {0x61ff, 1, 0}, {{{a7, data + 8}}}, {{{M68K_PC, 0x11002}}, 0x1006}},
    {"callm #0,4(a0)", {0x06e8, 0, 4}, {}, {{{M68K_PC, 0x1006}}}},
    {"moves.w (a0)+,a1", {0x0e58, 0x9000}, {{}, 0x8001ull << 48},
     {{{a0, data + 2}, {a1, 0xffff8001}}, 0x8001ull << 48}},
    {"movec d0,sfc", {0x4e7b, 0x0000}, {{{d0, 0xff}}}, {{{M68K_SFC, 7}}}},
    {"movec d0,msp", {0x4e7b, 0x0803}, {{{d0, 0x7000}}},
     {{{M68K_MSP, 0x7000}, {a7, M68kMachine::stack_top}}}},
    {"movec d0,isp", {0x4e7b, 0x0804}, {{{d0, 0x7000}}}, {{{a7, 0x7000}}}},

    {"muls.l d1,d0 that overflows", {0x4c01, 0x0800}, {{{d0, 0x80000000}, {d1, 0xffffffff}}},
     {{{d0, 0x80000000}, {sr, 0x270a}}}},
    {"mulu.l d1,d2:d0 with a zero low long", {0x4c01, 0x0402}, {{{d0, 0x10000}, {d1, 0x10000}}},
     {{{d0, 0}, {d2, 1}, {sr, 0x2700}}}},
    {"mulu.l d1,d2:d0 with a zero high long", {0x4c01, 0x0402}, {{{d0, 2}, {d1, 3}, {d2, 7}}},
     {{{d0, 6}, {d2, 0}, {sr, 0x2700}}}},
    {"divs.w of -2^31 by -1", {0x81fc, 0xffff}, {{{d0, 0x80000000}}}, {{{d0, 0x80000000}, {sr, 0x2702}}}},
    {"divs.l of -2^31 by -1", {0x4c41, 0x0802}, {{{d0, 0x80000000}, {d1, 0xffffffff}, {d2, 5}}},
     {{{d0, 0x80000000}, {d2, 5}, {sr, 0x2702}}}},
    {"divs.l d1,d2:d0 giving -2^31", {0x4c41, 0x0c02}, {{{d2, 1}, {d1, 0xfffffffe}}},
     {{{d0, 0x80000000}, {d2, 0}, {sr, 0x2708}}}},

    // Flags that the manual leaves undefined.
    {"abcd d1,d0", {0xc101}, {{{d0, 0x45}, {d1, 0x45}, {sr, 0x2706}}}, {{{d0, 0x90}, {sr, 0x270a}}}},
    {"nbcd d0 of zero", {0x4800}, {{{sr, 0x2707}}}, {{{d0, 0}, {sr, 0x270e}}}},
    {"divu #1,d0 that overflows", {0x80fc, 1}, {{{d0, 0x20000}, {sr, 0x270d}}}, {{{sr, 0x270f}}}},
    {"divu #0,d0", {0x80fc, 0}, {{{sr, 0x271f}}}, {{{sr, 0x271f}}}},
    {"chk #7,d0 above the bound", {0x41bc, 7}, {{{d0, 8}, {sr, 0x270f}}}, {{{sr, 0x2707}}}},

    {"pack d0,d1,#$cfd0", {0x8340, 0xcfd0}, {{{d0, 0x3334}, {d1, 0x1200}}}, {{{d1, 0x1234}}}},
    {"pack -(a0),-(a1),#0", {0x8348, 0}, {{{a0, data + 8}, {a1, data + 1}}, 0x3334},
     {{}, 0x34000000'00003334}},
    {"unpk -(a0),-(a1),#$3030", {0x8388, 0x3030}, {{{a0, data + 8}, {a1, data + 2}}, 0x34},
     {{}, 0x33340000'00000034}},

    {"cas.b d1,d2,(a0) equal", {0x0ad0, 0x0081}, {{{d1, 0x1200}, {d2, 0x77}}},
     {{{sr, 0x2704}}, 0x77ull << 56}},
    {"cas.b d1,d2,(a0) unequal", {0x0ad0, 0x0081}, {{{d1, 0x1278}}, 0x80ull << 56},
     {{{d1, 0x1280}, {sr, 0x2702}}, 0x80ull << 56}},
    {"cas2.l equal", {0x0efc, 0x8080, 0x90c1}, {{{a1, data + 4}, {d1, 9}, {d2, 1}, {d3, 2}}, 9},
     {{}, 0x1'00000002}},
    {"cas2.w unequal", {0x0cfc, 0x8080, 0x90c1},
     {{{a1, data + 6}, {d0, 0x12340000}, {d1, 0x56780000}}, 0x8001},
     {{{d0, 0x12340000}, {d1, 0x56788001}}, 0x8001}},

    {"cmp2.l of 0 in -5..5", {0x04d0, 0x0000}, {{}, 0xfffffffb'00000005},
     {{{sr, 0x2700}}, 0xfffffffb'00000005}},
    {"cmp2.b of $20 in $10..$f0", {0x00d0, 0x0000}, {{{d0, 0xff20}}, 0x10f0ull << 48},
     {{{sr, 0x2700}}, 0x10f0ull << 48}},
    {"cmp2.b of $f0 in $10..$f0", {0x00d0, 0x0000}, {{{d0, 0xf0}}, 0x10f0ull << 48},
     {{{sr, 0x2704}}, 0x10f0ull << 48}},
    {"cmp2.w of a1 beyond a word", {0x02d0, 0x9000}, {{{a1, 0x11000}}, 0x08002000ull << 32},
     {{{sr, 0x2701}}, 0x08002000ull << 32}},

    {"bfexts d0{28:8},d1", {0xebc0, 0x1708}, {{{d0, 0x5000000a}}}, {{{d1, 0xffffffa5}, {sr, 0x2708}}}},
    {"bfclr d0{30:4}", {0xecc0, 0x0784}, {{{d0, 0xffffffff}}}, {{{d0, 0x3ffffffc}, {sr, 0x2708}}}},
    {"bfins d1,d0{8:4}", {0xefc0, 0x1204}, {{{d0, 0xffffffff}, {d1, 0xfff0}}},
     {{{d0, 0xff0fffff}, {sr, 0x2704}}}},
    {"bfffo d0{d2:8},d1 finding nothing", {0xedc0, 0x1888}, {{{d2, 36}}}, {{{d1, 12}, {sr, 0x2704}}}},
    {"bfffo 1(a0){d1:4},d2 below the address", {0xede8, 0x2844, 1}, {{{d1, 0xfffffffd}}, 0x02ull << 56},
     {{{d2, 0xfffffffe}}, 0x02ull << 56}},
    {"bfchg (a0){7:32}", {0xead0, 0x01c0}, {{}, 0x00000000'03000000}, {{{sr, 0x2700}}, 0x01ffffff'fd000000}},
    {"bfins d3,(a0){4:32}", {0xefd0, 0x3100}, {{{d3, 0x12345678}}, 0xaaaaaaaa'aaaaaaaa},
     {{}, 0xa1234567'8aaaaaaa}},
};
// clang-format on

TEST_F(M68020, RunsTheLaterInstructions) {
    for (const auto& [instruction, code, before, after] : instruction_cases) {
        SCOPED_TRACE(instruction);
        start(variant_68020, code);
        machine.set_reg(a0, data);
        for (const auto& [regnum, value] : before.registers) machine.set_reg(regnum, value);
        machine.put_long(data, static_cast<u32>(before.memory >> 32));
        machine.put_long(data + 4, static_cast<u32>(before.memory));
        machine.step();
        for (const auto& [regnum, value] : after.registers) EXPECT_EQ(machine.reg(regnum), value) << regnum;
        EXPECT_EQ(u64{machine.long_at(data)} << 32 | machine.long_at(data + 4), after.memory);
    }
}

TEST_F(M68020, ChargesEachVariantItsCycles) {
    const struct {
        const char* instruction;
        std::vector<u16> code;
        std::array<int, 4> cycles;  // 68000, 68010, 68EC020, 68020
    } cases[] = {
        {"move.l d0,-(a0)", {0x2100}, {12, 14, 5, 5}},
        {"move.b (a7)+,(a7)+", {0x1edf}, {12, 12, 8, 8}},
        {"subq.w #1,a0", {0x5348}, {8, 4, 2, 2}},
        {"asr.l #8,d0", {0xe080}, {24, 24, 6, 6}},
        {"roxr.w d1,d0 by 17", {0xe270}, {40, 40, 29, 29}},
        {"movem.l d0-d2,-(a7)", {0x48e7, 0xe000}, {32, 32, 16, 16}},
        {"lea with a full index word", {0x41f0, 0x0130, 0, 0}, {12, 12, 15, 15}},
        {"beq.s not taken", {0x6710}, {6, 4, 4, 4}},
        {"beq.w not taken", {0x6700, 0x10}, {12, 10, 6, 6}},
        {"dbeq looping", {0x57c9, 0xfffe}, {10, 12, 6, 6}},
        {"dbeq expiring", {0x57c8, 0xfffe}, {14, 18, 10, 10}},
        {"dbf expiring", {0x51c8, 0xfffe}, {14, 14, 6, 6}},
        {"reset", {0x4e70}, {132, 130, 518, 518}},
        {"trap #3", {0x4e43}, {38, 42, 24, 24}},
        {"divu #0,d0", {0x80fc, 0}, {182, 156, 84, 84}},
        {"moves.l (a0),d0", {0x0e90, 0}, {34, 22, 11, 11}},
        {"cas.l d0,d0,(a7) equal", {0x0ed7, 0}, {34, 38, 20, 19}},
        {"cas2.l d0:d0,d0:d0,(a7):(a7) equal", {0x0efc, 0xf000, 0xf000}, {34, 38, 20, 15}},
        {"trapt.w", {0x50fa, 0}, {34, 38, 20, 26}},
        {"rtm d0", {0x06c0}, {34, 38, 19, 19}},
        {"a coprocessor's branch", {0xf280}, {4, 4, 20, 4}},
    };
    for (const auto& [instruction, code, cycles] : cases) {
        for (u32 variant = variant_68000; variant <= variant_68020; ++variant) {
            start(variant, code);
            machine.set_reg(d1, 17);
            EXPECT_EQ(machine.step(), cycles[variant - 1]) << instruction << " on variant " << variant;
        }
    }
}

TEST_F(M68020, OnlyThe68020ScalesABriefIndex) {
    for (u32 variant = variant_68000; variant <= variant_68020; ++variant) {
        start(variant, {0x43f0, 0x2c10});  // lea (16,a0,d2.l*4),a1
        machine.set_reg(d2, 1);
        machine.step();
        EXPECT_EQ(machine.reg(a1), variant == variant_68020 ? 20 : 17);
    }
}

TEST_F(M68020, ADivisionThatOverflowsClearsCarryOnlyOnThe68000And68010) {
    const struct {
        const char* instruction;
        std::vector<u16> code;
        u32 dividend;
    } cases[] = {
        {"divu #1,d0", {0x80fc, 1}, 0x20000},
        {"divs #1,d0", {0x81fc, 1}, 0x8000},
        {"divs #-1,d0", {0x81fc, 0xffff}, 0x10000},
    };
    for (const auto& [instruction, code, dividend] : cases) {
        for (u32 variant = variant_68000; variant <= variant_68020; ++variant) {
            start(variant, code);
            machine.set_reg(d0, dividend);
            machine.set_reg(sr, 0x2701);
            machine.step();
            EXPECT_EQ(machine.reg(d0), dividend) << instruction << " on variant " << variant;
            EXPECT_EQ(machine.reg(sr), variant <= variant_68010 ? 0x2702 : 0x2703)
                << instruction << " on variant " << variant;
        }
    }
}

TEST_F(M68020, ThePrefetchHidesAWriteToTheRestOfItsLong) {
    start(variant_68020, {0x3080, 0x7201});  // move.w d0,(a0); moveq #1,d1
    machine.set_reg(a0, code_start + 2);
    machine.set_reg(d0, 0x7202);
    machine.run(5);
    EXPECT_EQ(machine.reg(d1), 1);
}

TEST_F(M68020, PcRelativeDataInAnEncryptedRangeComesFromTheOpcodeImage) {
    start(variant_68020, {0x203a, 0x000f});  // move.l 15(pc),d0
    machine.put_long(code_start + 17, 0x12345678);
    std::vector<u8> image(machine.memory().begin(), machine.memory().end());
    machine.put_long(code_start + 17, 0);
    memory_set_opcode_base(0, image);
    memory_set_encrypted_range(0, code_start, code_start + 0x100);
    machine.step();
    EXPECT_EQ(machine.reg(d0), 0x12345678);
}

TEST_F(M68020, PcRelativeDataIsReadThroughTheAddressMask) {
    static u32 address_read;
    start(variant_68ec020, {0x303a, 0x0010});  // move.w 16(pc),d0
    machine.set_reg(M68K_PC, 0xff000000 + code_start);
    m68020_memory_interface.read16 = [](u32 address) { return static_cast<u16>(address_read = address); };
    machine.step();
    EXPECT_EQ(address_read, code_start + 2 + 16);
}

TEST_F(M68020, CodeOutsideMemoryIsFetchedThroughTheBus) {
    constexpr u32 device = 0x300000;
    install_mem_read32_handler(
        0, device, device + 0xffff, +[](u32, u32) -> u32 { return 0x7205'7406; });
    start(variant_68020, {});
    machine.put_words(device - 2, {0x7004});
    machine.set_reg(M68K_PC, device - 2);
    machine.run(6);  // three MOVEQs
    EXPECT_THAT((std::array{machine.reg(d0), machine.reg(d1), machine.reg(d2)}),
                testing::ElementsAre(4, 5, 6));
    EXPECT_EQ(m68020_dasm(device + 6).text, "$7406");
}

TEST_F(M68020, ALongChkIsLoggedEvenWhereItIsIllegal) {
    LogCapture log;
    start(variant_68020, {0x4101});  // chk.l d1,d0
    machine.step();
    start(variant_68000, {0x4181, 0x413c, 0, 0});  // chk.w d1,d0; chk.l #0,d0
    machine.run(11);
    EXPECT_EQ(machine.pc(), M68kMachine::handler_of(4));
    EXPECT_EQ(log.text(), "00001002: Chk 32d\n00001004: Chk 32\n");
}

TEST_F(M68020, EveryVariantSurvivesRandomCode) {
    std::mt19937 random(68020);
    machine.fill_at_random(random);
    for (u32 burst = 0; burst < 40'000; ++burst) {
        m68020_core_select_variant(variant_68000 + burst % 4);
        machine.restart_at_random(random);
        ASSERT_GE(machine.run(500), 500);
    }
}

}  // namespace
}  // namespace qova
