// Plays a game through its whole life cycle on the fake osd layer: presses keys, and reads the screen by
// looking for the font's pixels. The emulator has a thread of its own but the two only ever take turns, so
// between calls it stands in a presented frame and a test may look into the machine.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "input/codes.h"
#include "machine/game_record.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"

namespace qova {

// A Neo-Geo set with blank ROMs in place of its files, on which both CPUs stop at once.
GameRecord idle_game(std::string_view name);

class PlayerTest : public testing::Test {
protected:
    explicit PlayerTest(const GameRecord& record = idle_game("nam1975")) : game(record) {}
    ~PlayerTest() override;

    // Up to the first frame; and on past the start-up pages.
    void launch();
    void start();

    bool running() const { return bitmap_ != nullptr; }
    void close_window();

    void wait(int frames);
    void press(InputCode key, InputCode modifier = CODE_NONE);
    void press_times(InputCode key, int count);

    // Moves down a menu to a row; and selects it.
    void go_to(std::string_view label);
    void choose(std::string_view label);

    // Leaves a page for another of the same menu.
    void change_to(std::string_view page);

    using Position = TextPosition;

    // Where a text first stands, white on black, in the UI area as a player who has turned with it sees it.
    std::optional<Position> find(std::string_view text, int first_y = 0, bool inverse = false) const;
    bool shows(std::string_view text) const { return find(text).has_value(); }
    bool shows_row(std::string_view label, std::string_view value) const;
    bool selects(std::string_view label) const;

    PixelBitmap& bitmap() const { return *bitmap_; }

    TempDirectory directory;
    GameRecord game;

private:
    void hand_over(bool to_emulator);
    void await_turn(bool emulators);
    ScreenText screen_text(bool inverse = false) const;

    std::thread emulator_;
    std::mutex mutex_;
    std::condition_variable turn_changed_;
    bool emulators_turn_ = false;
    PixelBitmap* bitmap_ = nullptr;
};

}  // namespace qova
