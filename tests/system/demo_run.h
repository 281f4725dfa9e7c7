// A run of the demo in a process of its own, from `main` to its exit status, on SDL's drivers that need no
// hardware. The test is the player: it pushes key events, sees the window and hears the sound device. Between
// calls the program stands still in a frame.
#pragma once

#include <SDL_scancode.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bits.h"
#include "files/disk.h"
#include "support/process.h"
#include "support/screen_text.h"
#include "support/temp_directory.h"
#include "system/stepping.h"

namespace qova {

// From power-on or a reset.
constexpr int frames_to_title = 30;

class DemoRun {
public:
    // Starts in the current directory, and goes through the start-up pages to the first emulated frame. The
    // prefix goes before the program's command, as an environment does.
    explicit DemoRun(const std::string& arguments = "demo", const std::string& prefix = "");
    ~DemoRun();

    void wait(int frames);
    void wait_for_title() { wait(frames_to_title); }
    void hold(SDL_Scancode key);
    void release(SDL_Scancode key);

    // Takes two frames.
    void press(SDL_Scancode key, SDL_Scancode modifier = SDL_SCANCODE_UNKNOWN);

    // Moves down a menu to a row and selects it.
    void choose(std::string_view label);

    // These are all done with the keys.
    void take_off();
    void save_state(SDL_Scancode position);
    void load_state(SDL_Scancode position);
    void insert_card();

    void close_window();

    // Lets the program go on to its end, without waiting for that; and waits for it.
    void let_go();
    Process::Outcome finish();

    // Escape, which has to end the run without a complaint.
    void quit();

    // Pixels are 0xRRGGBB.
    const std::vector<u32>& picture() const { return picture_; }
    u32 picture_hash() const;
    bool shows(std::string_view text) const { return screen_text().find(text).has_value(); }

    // What has been heard since the last call, left and right in turn.
    std::vector<i16> take_sound();

    const Process& process() const { return *process_; }

private:
    void order(const Order& order) const;
    void receive_frames(int frames);
    void pass_startup_pages();
    ScreenText screen_text() const;

    int socket_ = -1;
    std::optional<Process> process_;
    bool running_ = true;
    std::vector<u32> picture_ = std::vector<u32>(screen_width * screen_height);
    std::vector<i16> sound_;
};

// The same on any host: the CRC-32 of the values, each with its low byte first.
template <std::integral Value>
u32 hash_of(const std::vector<Value>& values) {
    Bytes bytes(sizeof(Value) * values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        store_le<std::make_unsigned_t<Value>>(&bytes[sizeof(Value) * i], values[i]);
    }
    return crc32_of(bytes);
}

// The score in a file of backup RAM or of a card; nothing when the demo has not written one there.
std::optional<u32> best_score_in(const std::string& path);

}  // namespace qova
