// The real `qova` on a virtual desktop, with a player's zip archive.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "base/bits.h"
#include "files/disk.h"
#include "support/reference_png.h"
#include "support/virtual_desktop.h"
#include "support/zip_writer.h"
#include "system/demo_run.h"

namespace qova {
namespace {

// A set without a recorded ROM list, which takes its files by their chip positions.
void write_demo_as_maglord() {
    std::vector<ZipMember> members;
    for (const std::string folder : {QOVA_DEMO_ROMS "/neogeo/", QOVA_DEMO_ROMS "/demo/"}) {
        for (const std::string& name : list_directory(folder)) {
            members.push_back({name, read_file(folder + name)});
        }
    }
    write_zip("roms/maglord.zip", members);
}

// Types the keys over and over, since one may come before its page does. Gives up after a generous while.
bool type_until(const VirtualDesktop& desktop, const std::string& keys,
                const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto limit = std::chrono::steady_clock::now() + 2min;
    while (std::chrono::steady_clock::now() < limit) {
        desktop.xdotool("key --delay 80 " + keys);
        if (condition()) return true;
    }
    return false;
}

// The demo's sky is red. The start-up pages are black and white.
bool shows_sunset(const std::vector<u32>& pixels) {
    const auto is_red = [](u32 pixel) { return bits(pixel, 16, 8) > bits(pixel, 8, 8) + 64; };
    return std::ranges::count_if(pixels, is_red) > std::ssize(pixels) / 10;
}

// A state is the only look into the running machine. It holds backup RAM in the host's byte order.
bool state_has_a_best_score() {
    constexpr u16 record_start[] = {'Q' << 8 | 'V', 0};
    const Bytes state = read_file("sta/maglord-1.sta");
    return !std::ranges::search(std::as_bytes(std::span(state)), std::as_bytes(std::span(record_start)))
                .empty();
}

TEST(Desktop, RunsAZippedSetTakesASnapshotAndSavesOnSigterm) {
    const TempDirectory directory;
    write_demo_as_maglord();
    const VirtualDesktop desktop({640, 480});
    ASSERT_TRUE(desktop.started());

    Process qova("env SDL_AUDIODRIVER=dummy '" QOVA_PROGRAM "' maglord -noddraw");
    ASSERT_TRUE(type_until(desktop, "o k", [&] { return shows_sunset(desktop.screenshot().pixels); }));
    ASSERT_TRUE(type_until(desktop, "F12", [] { return std::filesystem::exists("snap/maglord.png"); }));
    ASSERT_TRUE(type_until(desktop, "5 1 shift+F7 1", state_has_a_best_score));
    EXPECT_FALSE(std::filesystem::exists("nvram/maglord.nv"));

    qova.signal(SIGTERM);
    const auto [status, output] = qova.finish();
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(best_score_in("nvram/maglord.nv"), testing::Optional(testing::Gt(0u)));

    const std::optional<RgbImage> snapshot = libpng_read(read_file("snap/maglord.png"));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->width, screen_width);
    EXPECT_EQ(snapshot->height, screen_height);
    EXPECT_TRUE(shows_sunset(snapshot->pixels));
}

}  // namespace
}  // namespace qova
