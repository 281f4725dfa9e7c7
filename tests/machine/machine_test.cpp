// Bitmaps, memory regions and resource levels.
#include "machine/machine.h"

#include <gtest/gtest.h>

#include "machine/resources.h"

namespace qova {
namespace {

// Checks three helpers of the machine that do not depend on each other: bitmap allocation, the
// table of memory regions, and memory tied to resource levels. The first reads the global
// machine's orientation, so that must be set before a bitmap is made.
TEST(Bitmap, FollowsTheOrientationAndHasGuardsOnEverySide) {
    Machine->orientation = ORIENT_SWAP_XY;
    const auto bitmap = osd_alloc_bitmap(20, 13, 32);
    EXPECT_EQ(bitmap->bounds(), (ClipRect{0, 12, 0, 19}));
    // Swapping turns 20 by 13 into 13 wide and 20 high. With 16 guard pixels on both sides a row
    // needs 45, and it gets 48.
    EXPECT_EQ(bitmap->rowpixels, 48);
    EXPECT_EQ(bitmap->line<u32>(-16)[-16], 0u);
    EXPECT_EQ(bitmap->line<u32>(19 + 16)[12 + 16], 0u);

    // A negative depth ignores the orientation and keeps the width of 20.
    EXPECT_EQ(osd_alloc_bitmap(20, 13, -8)->width, 20);
    EXPECT_EQ(osd_alloc_bitmap(20, 13, 24), nullptr);
}

TEST(Regions, AreFoundByTypeOrSlotUntilTheSlotsRunOut) {
    for (int slot = 0; slot < max_memory_regions; ++slot) {
        ASSERT_TRUE(alloc_memory_region(REGION_CPU1 + slot, 16 + slot, 0));
    }
    EXPECT_FALSE(alloc_memory_region(REGION_USER8, 1, 0));
    // GFX1 was the ninth type stored, so slot number 8 finds the same memory.
    EXPECT_EQ(get_memory_region(REGION_GFX1).data(), get_memory_region(8).data());

    release_memory_region(REGION_GFX1);
    EXPECT_EQ(get_memory_region_length(REGION_GFX1), 0u);
    // The freed slot is used again, whatever the new region's type.
    ASSERT_TRUE(alloc_memory_region(REGION_USER8, 5, 0));
    EXPECT_EQ(get_memory_region_length(8), 5u);
}

TEST(Resources, OuterBlocksOutliveAnInnerLevelAndDamageIsReported) {
    resource_level_push();
    const std::span<u8> outer = tracked_malloc(8);
    resource_level_push();
    tracked_malloc(8);
    resource_level_pop();

    // Changes the byte just before the block, which is checked when the level is popped.
    outer.data()[-1] ^= 1;
    testing::internal::CaptureStderr();
    resource_level_pop();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't free all memory due to memory corruption\n");
}

}  // namespace
}  // namespace qova
