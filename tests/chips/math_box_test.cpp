// The math box against ordinary arithmetic.
#include "chips/math_box.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qova {
namespace {

// The function that loads a register's low byte; that of its high byte follows.
enum : u32 {
    r0 = 0x00,
    r1 = 0x02,
    r2 = 0x04,
    r3 = 0x06,
    r4 = 0x08,
    r5 = 0x0a,
    r10 = 0x0d,
    r11 = 0x0f,
    r7 = 0x15,
    r8 = 0x1a
};
constexpr u32 steps_less_one = 0x0c;

int run(u32 function, int data = 0) {
    mathbox_go(function, static_cast<u8>(data));
    return static_cast<i16>(mathbox_hi_read(0) << 8 | mathbox_lo_read(0));
}

void load(std::initializer_list<std::pair<u32, int>> values) {
    for (const auto& [reg, value] : values) {
        run(reg, value);
        EXPECT_EQ(run(reg + 1, value >> 8), value);
    }
}

// Functions that take the high byte of R5 as they start.
int run_with_r5(u32 function, int value) {
    run(r5, value);
    return run(function, value >> 8);
}

TEST(MathBox, RotatesAPointAboutAnOrigin) {
    for (const double angle : {0.3, 2.0, -1.1}) {
        const int cosine = static_cast<int>(32767 * std::cos(angle));
        const int sine = static_cast<int>(32767 * std::sin(angle));
        load({{r0, cosine}, {r1, sine}, {r2, 100}, {r3, -200}, {r4, 5100}});
        EXPECT_EQ(run_with_r5(0x0b, -3200), std::floor((cosine * 5000 + sine * 3000) / 65536.0));
        EXPECT_EQ(run(0x12), std::floor((sine * 5000 - cosine * 3000) / 65536.0));
    }
}

TEST(MathBox, DividesWithTheSignOfTheQuotient) {
    // Sixteen steps give high.low / divisor with fifteen bits of fraction.
    const struct {
        int high, low, divisor, quotient;
    } cases[] = {
        {100, 0, 400, 0x2000},
        {100, 0, -400, -0x2000},
        {100, -0x8000, 300, 10977},
        {-101, -0x8000, 300, -10977},
        {-101, -0x8000, -300, 10977},
        {-101, 0, 300, -10922},  // with a low word of 0, the sign rule divides 100
    };
    for (const auto& [high, low, divisor, quotient] : cases) {
        load({{r11, high}, {r10, low}, {r7, divisor}});
        run(steps_less_one, 15);
        EXPECT_EQ(run(0x14), quotient) << high << " " << low << " / " << divisor;
    }
}

TEST(MathBox, ProjectsAPoint) {
    // Turned by nothing and scaled by a quarter: x = 1000 + 200, y = 250 + 50.
    load({{r0, 0x4000}, {r1, 0}, {r2, 200}, {r3, 50}, {r4, 4000}});
    run(steps_less_one, 15);
    EXPECT_EQ(run_with_r5(0x11, 1000), 0x2000);
    EXPECT_EQ(run(0x17), 1200);
    EXPECT_EQ(run(0x19), 300);
    EXPECT_EQ(run(0x13), 0x2000);
}

TEST(MathBox, FindsWhereALineLeavesTheFieldOfView) {
    // From (3000, 0) to (1000, 4000), which crosses y = x at 2000.
    load({{r7, 3000}, {r8, 0}, {r4, 1000}, {r11, 10}});
    run(steps_less_one, 12);
    EXPECT_NEAR(run_with_r5(0x1c, 4000), 2000, 2);
    EXPECT_NEAR(run(0x17), 2000, 2);
}

TEST(MathBox, BisectsInSixteenBits) {
    // Each pass takes the midpoint, its sums wrapped to sixteen bits and shifted with their sign, as the
    // new near end (R4, R5) or, when R11 < x, y < x and x + y >= 0, as the new far end (R7, R8).
    const struct {
        int r4, r5, r7, r8, r11, passes_less_one, far_x, far_y;
    } cases[] = {
        {0x6000, 0x0030, 0x6000, 0x0010, 0, 0, 0x6000, 0x0010},  // x = 0xc000 / 2, below R11
        {100, 0x4000, 300, 0x4000, 0, 1, 250, 0},                // y wraps to -0x4000, then to 0
        {1000, 4000, 3000, -400, 10, 1, 2000, 1800},             // far end, then near end
        {-3, -5, 9, 0, -10, 0, 3, -3},                           // -5 / 2 rounds down
    };
    for (const auto& [r4_value, r5_value, r7_value, r8_value, r11_value, passes, far_x, far_y] : cases) {
        load({{r7, r7_value}, {r8, r8_value}, {r4, r4_value}, {r11, r11_value}});
        run(steps_less_one, passes);
        EXPECT_EQ(run_with_r5(0x1c, r5_value), far_y) << r4_value << ", " << r5_value;
        EXPECT_EQ(run(0x17), far_x) << r4_value << ", " << r5_value;
    }
}

TEST(MathBox, EstimatesDistances) {
    load({{r2, 16}, {r3, 40}});
    EXPECT_EQ(run(0x1e), 46);
    load({{r0, 500}, {r1, -100}, {r2, 100}, {r3, 200}});
    EXPECT_EQ(run(0x1d, 0), 400 + 75 + 37);
    EXPECT_EQ(run(0x1f), 512);
    EXPECT_EQ(run(0x20), 512);
}

}  // namespace
}  // namespace qova
