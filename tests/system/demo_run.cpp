/*
 * Plays the demo over a socket pair: orders go out, and sound and pictures come back. A wait sends
 * a frame count and blocks until the result has arrived, while key and window events are sent
 * without reading a reply. Presses, menus and states are built from these. Once a read has failed,
 * running_ stays false and later waits read nothing.
 */
#include "system/demo_run.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "base/bits.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

// The trailing space lets the arguments be appended as they are; a prefix has to bring a space of
// its own.
constexpr const char* program =
    "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" QOVA_STEPPED_DEMO "' -rompath '" QOVA_DEMO_ROMS
    "' -window -nomaximize -nohwstretch -nothrottle -noautoframeskip ";

// From the key that ends the last start-up page.
constexpr int blank_frames = 3;

// A run that is to end has done so long before.
constexpr int most_frames_to_end = 20;

constexpr int longest_menu = 20;

// The bool becomes a state of 1 or 0, which are SDL's pressed and released.
SDL_Event key_event(SDL_Scancode key, bool down) {
    const SDL_EventType type = down ? SDL_KEYDOWN : SDL_KEYUP;
    return {.key = {.type = type, .state = down, .keysym = {key}}};
}

}  // namespace

DemoRun::DemoRun(const std::string& arguments, const std::string& prefix) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
    socket_ = ends[0];
    process_.emplace(prefix + program + arguments, ends[1]);
    // The first frame comes without an order, so this reads before anything is sent.
    receive_frames(1);
    pass_startup_pages();
}

DemoRun::~DemoRun() {
    close(socket_);
}

void DemoRun::pass_startup_pages() {
    if (!shows("Press Any Key")) {
        press(SDL_SCANCODE_O);
        press(SDL_SCANCODE_K);
    }
    EXPECT_TRUE(shows("Press Any Key"));
    press(SDL_SCANCODE_SPACE);
    wait(blank_frames);
    sound_.clear();
}

void DemoRun::order(const Order& order) const {
    send_all(socket_, std::span(&order, 1));
}

// For five frames this reads the samples of all five but a single picture, which replaces the one
// before.
void DemoRun::receive_frames(int frames) {
    if (!running_) return;
    std::vector<i16> samples(frames * samples_per_frame);
    running_ = receive_all(socket_, std::span(samples)) && receive_all(socket_, std::span(picture_));
    sound_.insert(sound_.end(), samples.begin(), samples.end());
    if (!running_) ADD_FAILURE() << "the program has ended early:\n" << process_->finish().output;
}

void DemoRun::wait(int frames) {
    order({.frames = frames});
    receive_frames(frames);
}

void DemoRun::hold(SDL_Scancode key) {
    order({key_event(key, true)});
}

void DemoRun::release(SDL_Scancode key) {
    order({key_event(key, false)});
}

void DemoRun::press(SDL_Scancode key, SDL_Scancode modifier) {
    // The modifier goes down first and comes up last. The wait between keeps down and up out of
    // the same frame.
    for (const SDL_Scancode each : {modifier, key}) hold(each);
    wait(1);
    for (const SDL_Scancode each : {key, modifier}) release(each);
    wait(1);
}

void DemoRun::choose(std::string_view label) {
    // A row that is already selected takes no move. A failed assertion returns before RETURN is
    // pressed.
    for (int moves = 0; !screen_text().selects(label); ++moves) {
        ASSERT_LT(moves, longest_menu) << "no row " << label;
        press(SDL_SCANCODE_DOWN);
    }
    press(SDL_SCANCODE_RETURN);
}

void DemoRun::take_off() {
    press(SDL_SCANCODE_5);
    press(SDL_SCANCODE_1);
}

void DemoRun::save_state(SDL_Scancode position) {
    press(SDL_SCANCODE_F7, SDL_SCANCODE_LSHIFT);
    press(position);
}

void DemoRun::load_state(SDL_Scancode position) {
    press(SDL_SCANCODE_F7);
    press(position);
}

// Card 000, which is created if there is none.
void DemoRun::insert_card() {
    // Each of the two card rows takes a second RETURN, besides the one that choose presses, before
    // the next row is looked for.
    press(SDL_SCANCODE_TAB);
    choose("Memory Card");
    for (const char* row : {"Create", "Load"}) {
        choose(row);
        press(SDL_SCANCODE_RETURN);
    }
    choose("Return to Main");
    choose("Return to Game");
}

void DemoRun::close_window() {
    order({{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_CLOSE}}});
}

// A program that goes on all the same finds the socket closed, and fails.
void DemoRun::let_go() {
    order({.frames = most_frames_to_end});
    shutdown(socket_, SHUT_RDWR);
}

Process::Outcome DemoRun::finish() {
    let_go();
    return process_->finish();
}

void DemoRun::quit() {
    // Held, not pressed: press would wait for frames that an ending program may not send, and
    // report a failure.
    hold(SDL_SCANCODE_ESCAPE);
    const auto [status, output] = finish();
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("error")));
}

u32 DemoRun::picture_hash() const {
    return hash_of(picture_);
}

// A pause dims the white to grey.
ScreenText DemoRun::screen_text() const {
    return {screen_width, screen_height,
            [this](int x, int y, bool ink) { return (picture_[y * screen_width + x] != 0) == ink; }};
}

std::vector<i16> DemoRun::take_sound() {
    return std::exchange(sound_, {});
}

std::optional<u32> best_score_in(const std::string& path) {
    const Bytes file = read_file(path);
    if (file.size() < 6 || file[0] != 'Q' || file[1] != 'V') return std::nullopt;
    // The bytes Q, V, 0, 0, 1, 2 give 258.
    return load_be<u32>(&file[2]);
}

}  // namespace qova
