// The pictures and the sound of the demo's scenes, to the bit. Work on speed must leave them as they are.
//
// Where a change is meant to alter them, look before you record: a picture that differs is left in the
// temporary directory, and the failure gives its path.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "base/text.h"
#include "support/reference_png.h"
#include "support/temp_directory.h"
#include "system/demo_run.h"

namespace qova {
namespace {

struct Scene {
    const char* set;
    u32 early;  // the hashes of the picture after a second, of a later one, and of the sound up to there
    u32 later;
    u32 sound;
};

constexpr Scene scenes[] = {
    {"demo", 0x5755b468, 0x64c9a143, 0x0872e979},
    {"demorast", 0x8ec0a959, 0x0d66811b, 0x0872e979},
    {"stress", 0xc7763334, 0x93d64894, 0x9e013554},
    {"stressr", 0x63b248c7, 0xb913cbaa, 0x9e013554},
};

std::string hex(u32 hash) {
    return string_printf("0x%08x", hash);
}

std::string leave_picture(const DemoRun& run) {
    PngSource png = {screen_width, screen_height, PNG_COLOR_TYPE_RGB, 8};
    for (const u32 pixel : run.picture()) {
        for (const int shift : {16, 8, 0}) png.samples.push_back(bits(pixel, shift, 8));
    }
    const std::string path = testing::TempDir() + "qova-" + hex(run.picture_hash()) + ".png";
    write_file(path, libpng_write(png));
    return path;
}

class Scenes : public testing::TestWithParam<Scene> {
    TempDirectory directory_;
};

// The stress scenes take no notice of the keys.
TEST_P(Scenes, LookAndSoundAsRecorded) {
    const Scene& scene = GetParam();
    DemoRun run(scene.set);
    run.wait(60);
    EXPECT_EQ(hex(run.picture_hash()), hex(scene.early)) << leave_picture(run);

    run.take_off();
    run.hold(SDL_SCANCODE_UP);
    run.wait(12);
    run.release(SDL_SCANCODE_UP);
    run.hold(SDL_SCANCODE_LCTRL);
    run.wait(200);
    EXPECT_EQ(hex(run.picture_hash()), hex(scene.later)) << leave_picture(run);
    EXPECT_EQ(hex(hash_of(run.take_sound())), hex(scene.sound));
    run.quit();
}

INSTANTIATE_TEST_SUITE_P(, Scenes, testing::ValuesIn(scenes),
                         [](const auto& test) { return test.param.set; });

}  // namespace
}  // namespace qova
