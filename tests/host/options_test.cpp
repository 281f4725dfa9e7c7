// The options whose values are taken apart.
#include "host/options.h"

#include <gtest/gtest.h>

#include "host/settings.h"
#include "options/registry.h"
#include "options/run_options.h"

namespace qova {
namespace {

// The options write to the global video_settings, so TearDown puts its defaults back before the
// next test.
class VideoOptions : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rc_register_option(registry_, video_option_table())); }
    void TearDown() override { video_settings = {}; }

    bool set(const char* name, const char* value) {
        return rc_set_option(registry_, name, value, command_line_priority);
    }

private:
    rc_struct registry_;
};

TEST_F(VideoOptions, AResolutionKeepsTheEarlierDepthOrIsRefusedWhole) {
    const struct {
        const char* text;
        bool accepted;
        Size size;
        int depth;
    } steps[] = {
        {"800x600x32", true, {800, 600}, 32},
        {"640x480", true, {640, 480}, 32},
        {"640x480x15", false, {}, 0},
        {"640x0x16", true, {640, 0}, 16},
        {"auto", true, {}, 0},
        {"640", false, {}, 0},
        {"-640x480", false, {}, 0},
        {"99999999999x1", false, {}, 0},
    };
    // The steps share one set of settings and depend on their order. "640x480" gives no depth and
    // shows the 32 left by the first step, while the refused "640x480x15" clears size and depth to
    // zero instead of leaving 640x480x32 in place.
    for (const auto& step : steps) {
        EXPECT_EQ(set("resolution", step.text), step.accepted) << step.text;
        EXPECT_EQ(video_settings.resolution, step.size) << step.text;
        EXPECT_EQ(video_settings.depth, step.depth) << step.text;
        // The vector width follows the resolution's width each time, down to 0 after "auto" or a
        // refusal.
        EXPECT_EQ(run_options.vector_width, step.size.width) << step.text;
    }
}

TEST_F(VideoOptions, ABadEffectOrAspectLeavesTheLastGoodOne) {
    EXPECT_TRUE(set("effect", "rgb4v"));
    EXPECT_TRUE(set("screen_aspect", "3:4"));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(set("effect", "rgb"));
    EXPECT_FALSE(set("screen_aspect", "16:0"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: invalid value for effect: rgb\nerror: invalid value for aspect ratio: 16:0\n");
    // Both numbers are positive here, yet the ratio is refused for being extreme. These come after
    // the capture has ended, so only the result is checked.
    EXPECT_FALSE(set("screen_aspect", "1:2000000000"));
    EXPECT_FALSE(set("screen_aspect", "2000000000:1"));
    EXPECT_EQ(video_settings.effect->name, "rgb4v");
    // 3:4 is exactly 0.75 in binary, so the floats can be compared for equality.
    EXPECT_EQ(video_settings.screen_aspect, 0.75f);
}

}  // namespace
}  // namespace qova
