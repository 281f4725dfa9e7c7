// What a player does with a game, tried on the demo: listen, record, save, come back, reset.
#include <gmock/gmock.h>

#include <algorithm>

#include "support/sound_measures.h"
#include "support/temp_directory.h"
#include "system/demo_run.h"

namespace qova {
namespace {

using testing::Gt;
using testing::Optional;

constexpr int message_frames = 120;

// Sound spends less than this in the host's buffer.
constexpr int sound_delay_frames = 10;

// From the first sound that is heard on the left.
std::vector<i16> first_note(const std::vector<i16>& sound) {
    constexpr int audible = 200;
    constexpr int attack = 6000;
    constexpr int length = 12000;
    const std::vector<i16> left = side_of(sound, 0);
    const auto start = std::ranges::find_if(left, [](i16 sample) { return sample > audible; });
    if (left.end() - start < attack + length) return {0};
    return {start + attack, start + attack + length};
}

void expect_opening_note(DemoRun& run) {
    run.wait(30);
    EXPECT_NEAR(pitch(first_note(run.take_sound())), 440, 1);
}

void fly_about(DemoRun& run) {
    run.take_off();
    for (const SDL_Scancode key : {SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_LCTRL}) {
        run.hold(key);
        run.wait(15);
        run.release(key);
    }
}

// With the reeds that pass behind it. Elsewhere there are animated tiles, which a reset does not rewind.
std::vector<u32> credits_corner(const DemoRun& run) {
    std::vector<u32> pixels;
    for (int y = screen_height - 24; y < screen_height; ++y) {
        for (int x = screen_width - 40; x < screen_width; ++x) {
            pixels.push_back(run.picture()[y * screen_width + x]);
        }
    }
    return pixels;
}

class Demo : public testing::Test {
    TempDirectory directory_;
};

TEST_F(Demo, OpensWithConcertPitch) {
    DemoRun run;
    run.wait_for_title();
    expect_opening_note(run);
    run.quit();
}

TEST_F(Demo, PlaysARecordingBackToTheSamePictureAndSound) {
    DemoRun recording("demo -record flight");
    recording.wait_for_title();
    fly_about(recording);
    const std::vector<i16> sound = recording.take_sound();
    recording.quit();
    EXPECT_THAT(best_score_in("nvram/demo.nv"), Optional(Gt(0u)));

    // The best score is on the screen, and is no part of the log.
    std::filesystem::remove_all("nvram");
    DemoRun playback("-playback flight");
    playback.wait(sound.size() / samples_per_frame);
    EXPECT_EQ(playback.picture_hash(), recording.picture_hash());
    EXPECT_TRUE(playback.take_sound() == sound);
    playback.quit();
}

class DemoOnEachBoard : public Demo, public testing::WithParamInterface<const char*> {};

TEST_P(DemoOnEachBoard, GoesOnFromAStateInANewProcess) {
    // Until the message has gone, and with it the sound that was waiting in the device's buffer.
    const auto settle_and_listen = [](DemoRun& run) {
        run.wait(message_frames);
        run.take_sound();
        run.wait(60);
        return run.take_sound();
    };
    DemoRun first(GetParam());
    first.wait_for_title();
    fly_about(first);
    first.save_state(SDL_SCANCODE_A);
    const std::vector<i16> music = settle_and_listen(first);
    first.quit();
    EXPECT_GT(peak(music), 3000);

    std::filesystem::remove_all("nvram");
    DemoRun second(GetParam());
    second.load_state(SDL_SCANCODE_A);
    const std::vector<i16> heard = settle_and_listen(second);
    EXPECT_EQ(second.picture_hash(), first.picture_hash());
    second.quit();

    // The two devices lag by different amounts.
    const std::span middle = std::span(music).subspan(music.size() / 4, music.size() / 2);
    EXPECT_FALSE(std::ranges::search(heard, middle).empty());
}

TEST_P(DemoOnEachBoard, StartsOverAfterAReset) {
    DemoRun run(GetParam());
    run.wait_for_title();
    const std::vector<u32> at_power_on = credits_corner(run);
    run.press(SDL_SCANCODE_5);
    run.wait(60);

    run.press(SDL_SCANCODE_F3);
    run.wait(sound_delay_frames);
    run.take_sound();
    run.wait(frames_to_title - sound_delay_frames);
    EXPECT_TRUE(credits_corner(run) == at_power_on);
    expect_opening_note(run);
    run.quit();
}

INSTANTIATE_TEST_SUITE_P(, DemoOnEachBoard, testing::Values("demo", "demorast"),
                         [](const auto& test) { return test.param; });

// The game copies the best score between backup RAM and the card, so each run shows what it has read.
TEST_F(Demo, KeepsItsBestScoreInBackupRamAndOnACard) {
    DemoRun flight;
    flight.wait_for_title();
    fly_about(flight);
    flight.quit();
    const std::optional<u32> score = best_score_in("nvram/demo.nv");
    ASSERT_THAT(score, Optional(Gt(0u)));
    EXPECT_EQ(best_score_in("memcard/MEMCARD.000"), std::nullopt);

    for (const auto& [set, copy] :
         {std::pair{"demo", "memcard/MEMCARD.000"}, {"demorast", "nvram/demorast.nv"}}) {
        DemoRun run(set);
        run.wait_for_title();
        run.insert_card();
        run.quit();
        EXPECT_EQ(best_score_in(copy), score) << copy;
    }
}

}  // namespace
}  // namespace qova
