// How a search narrows, and where it looks.
#include "cheat/search.h"

#include "cheat/cheat_fixture.h"

namespace qova {
namespace {

// The tests follow five bytes of RAM through a search. start_from() sets them and begins with a
// slow search, which keeps all bytes whatever their value; step_to() sets new ones, narrows the
// search and returns survivors(), the indices of the bytes still in it. The search and its
// settings are shared state, so a setting has to be made before the call that it is meant for.
class CheatSearch : public CheatTest {
protected:
    static constexpr u32 byte_count = 5;

    static void set_bytes(std::array<u8, byte_count> values) {
        for (u32 i = 0; i < byte_count; ++i) poke(values[i], ram + i);
    }

    // Which of those bytes still match, as a digit for each.
    static std::string survivors() {
        std::string digits;
        for (const SearchMatch& match : search_matches(100)) {
            // The difference is unsigned, so an address below ram becomes a huge number and is
            // left out as well.
            if (match.place.address - ram < byte_count) digits += std::to_string(match.place.address - ram);
        }
        return digits;
    }

    static void start_from(std::array<u8, byte_count> values) {
        set_bytes(values);
        search_start(SearchKind::slow);
    }

    static std::string step_to(std::array<u8, byte_count> values, SearchKind kind) {
        set_bytes(values);
        search_continue(kind);
        return survivors();
    }
};

TEST_F(CheatSearch, LivesMayBeOneLess) {
    set_bytes({1, 2, 3, 4, 3});
    search_settings.lives = 3;
    EXPECT_EQ(search_start(SearchKind::lives), 3u);
    search_settings.exact_lives = true;
    // Bytes 1, 2 and 4 were left, as 2 counts for 3 lives. Now byte 1 goes, and bytes 0 and 3 do
    // not come back although they hold 3.
    EXPECT_EQ(step_to({3, 2, 3, 3, 3}, SearchKind::lives), "24");
}

TEST_F(CheatSearch, EnergyAndTimersCompareWithTheStepBefore) {
    using enum EnergyTest;
    const std::pair<EnergyTest, std::string> cases[] = {
        {equal, "2"},
        {less, "01"},
        {greater, "34"},
        {less_or_equal, "012"},
        {greater_or_equal, "234"},
        {not_equal, "0134"},
        {fuzzy_equal, "12"},
    };
    for (const auto& [test, expected] : cases) {
        start_from({5, 5, 5, 5, 0});
        search_settings.energy_test = test;
        EXPECT_EQ(step_to({3, 4, 5, 6, 255}, SearchKind::energy), expected);
    }

    start_from({5, 5, 5, 5, 0});
    search_settings.timer_step = -1;
    EXPECT_EQ(step_to({3, 4, 4, 6, 255}, SearchKind::timers), "12");
    // Byte 2 went 5, 4, 3, one down from each step to the next; byte 1 stood still at 4.
    EXPECT_EQ(step_to({2, 4, 3, 5, 254}, SearchKind::timers), "2");
}

TEST_F(CheatSearch, StatusFollowsSingleBitsAndSlowTheStart) {
    start_from({0, 0, 0, 0, 0});
    search_settings.status_changed = true;
    EXPECT_EQ(step_to({0x10, 0x11, 0x01, 0, 0}, SearchKind::status), "012");
    // One and the same bit has to change at each step. Bit 4 does so in bytes 0 and 1, but in byte
    // 2 it was first bit 0 and then bit 1.
    EXPECT_EQ(step_to({0x00, 0x01, 0x03, 0, 0}, SearchKind::status), "01");

    start_from({0, 0, 0, 0, 0});
    search_settings.slow_changed = true;
    EXPECT_EQ(step_to({1, 1, 0, 0, 0}, SearchKind::slow), "01");
    // Slow compares with the start: byte 1 is still 1 and stays, while byte 0 is back at 0.
    EXPECT_EQ(step_to({0, 1, 1, 0, 0}, SearchKind::slow), "1");

    search_undo();
    // There is one step to go back, so the second call changes nothing. The values of that step
    // return too.
    search_undo();
    EXPECT_EQ(survivors(), "01");
    EXPECT_EQ(search_matches(1).at(0).previous_value, 1);
}

TEST_F(CheatSearch, SpeedChoosesTheAreas) {
    const struct {
        int cpu;
        SearchSpeed speed;
        size_t bytes;
    } cases[] = {
        {0, SearchSpeed::fast, 0x12000},
        {0, SearchSpeed::slow, 0x22000},
        {1, SearchSpeed::fast, 0x800},
        {1, SearchSpeed::all_memory, 0x10000},
    };
    for (const auto& [cpu, speed, bytes] : cases) {
        search_settings.cpu = cpu;
        search_settings.speed = speed;
        // Has to follow the two settings, which take effect on the areas here.
        search_select_areas();
        EXPECT_EQ(search_start(SearchKind::slow), bytes);
    }

    // Choosing another CPU does not turn the search that is under way on it.
    search_settings.cpu = 0;
    EXPECT_EQ(search_continue(SearchKind::slow), 0x10000u);
}

}  // namespace
}  // namespace qova
