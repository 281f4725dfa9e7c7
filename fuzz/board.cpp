/*
 * Keeps one game loaded and runs it again for each input. with_board starts the game with a run
 * loop that ends at once, and the body runs from the hook that saves the media, while the machine
 * still stands. Within the body, play_while resets and runs the machine until its callback answers
 * false; play_frames and play_keys are built on it. The hook takes no arguments, so the body and
 * its settings reach it through the global `board`.
 */
#include "board.h"

#include <algorithm>
#include <filesystem>

#include "app/run_loop.h"
#include "base/bits.h"
#include "files/directories.h"
#include "input/default_ports.h"
#include "input/ports.h"
#include "machine/regions.h"
#include "menus/frame.h"
#include "options/run_options.h"
#include "sound/sndintrf.h"
#include "support/running_game.h"
#include "video/screen.h"

namespace qova {
namespace {

constexpr u8 with_shift = 0x80;
// The highest code that leaves the Shift bit clear. keys_in_setup_menu puts it after each key, so
// that pressing the same key twice is seen as two presses.
constexpr u8 no_key = 0x7f;

// Enough to reach every page. More would only make an input slow.
constexpr size_t most_keys = 96;

// The stop masks interrupts up to level 7, so a vertical blank does not wake the processor and it
// stays there until the next reset.
constexpr u8 idle_program[] = {
    0x00, 0x10, 0xff, 0x00, 0x00, 0x00, 0x00, 0x08,  // the stack, and the start
    0x42, 0xb9, 0x00, 0x10, 0x00, 0x00,              // clr.l work_ram
    0x4a, 0x79, 0x00, 0x30, 0x00, 0x00,              // tst.w player1_input
    0x4e, 0x72, 0x27, 0x00,                          // stop #0x2700
};

struct LoadedBoard {
    std::function<void()> body;
    bool idle = false;
    DefaultPortTable default_ports;
} board;

void run_body() {
    if (board.idle) load_68000_rom(0, idle_program);
    fake_osd.skip_frames = board.idle;
    // Taken before the body runs, as the state that play_keys goes back to after each input.
    board.default_ports = default_port_table;
    board.body();
}

bool end_frame() {
    sound_system_update();
    if (!fake_osd.skip_frames) screen_redraw();
    // The menus draw over the finished picture, so this follows the redraw. When they ask to end,
    // the picture is not presented.
    if (ui_handle_frame(*draw_target_bitmap)) return true;
    present_frame();
    return false;
}

}  // namespace

bool with_board(const BoardSetup& setup, const std::function<void()>& body) {
    board = {.body = body, .idle = setup.idle};
    set_rom_path(QOVA_DEMO_ROMS);
    run_options.cheat = true;
    if (!setup.sound) run_options.samplerate = 0;

    // The media are saved when the run loop has ended and nothing is yet taken down.
    MachineRecord machine = *setup.machine;
    // `machine` and `game` are local copies, which is enough because run_game_while returns after
    // the body has finished.
    machine.save_media = run_body;

    GameRecord game = *find_game(setup.set);
    game.machine = &machine;
    if (setup.trackball) game.port_definitions = irrmaze_input_ports;
    return run_game_while(game, [](int) { return false; });
}

void play_while(const std::function<bool(size_t frame)>& after_frame) {
    size_t frames = 0;
    fake_osd.pressed.clear();
    fake_osd.on_frame = [&](PixelBitmap&) {
        fake_osd.samples.clear();
        // Once something else has asked to quit, the callback is not asked again.
        if (!quit_requested && !after_frame(++frames)) quit_requested = true;
    };
    quit_requested = false;
    ui_init();
    cpu_run_loop(end_frame);
    // A save or load of a state that a key has asked for must not carry over into the next input.
    cancel_state_save_load();
    // The handler refers to this call's locals, so it may not outlive it.
    fake_osd.on_frame = nullptr;
}

void play_frames(size_t count) {
    play_while([count](size_t frame) { return frame < count; });
}

void play_keys(std::span<const u8> keys) {
    play_while([keys](size_t frame) {
        // The callback runs after a picture, so the key it sets counts for the next one. Two keys
        // take three pictures: the first has no key, the second keys[0], the third keys[1], and
        // then this ends the run. No keys at all still give one picture.
        if (frame > std::min(keys.size(), most_keys)) return false;
        const u8 key = keys[frame - 1];
        fake_osd.pressed = {static_cast<InputCode>(key & ~with_shift)};
        if (key & with_shift) fake_osd.pressed.insert(KEY_LEFT_SHIFT);
        return true;
    });

    default_port_table = board.default_ports;
    input_ports = input_ports_default;
    for (const char* directory : {"memcard", "snap", "sta"}) std::filesystem::remove_all(directory);
}

// Every press takes two bytes. Row 2 gives Tab, Down, Down and Enter, thus 8 bytes before those of
// `keys`. What lies beyond most_keys bytes is not played.
Bytes keys_in_setup_menu(int row, std::initializer_list<InputCode> keys) {
    std::vector<InputCode> presses = {KEY_TAB};
    presses.insert(presses.end(), row, KEY_DOWN);
    presses.push_back(KEY_ENTER);
    presses.insert(presses.end(), keys);

    Bytes bytes;
    for (const InputCode key : presses) bytes.insert(bytes.end(), {static_cast<u8>(key), no_key});
    return bytes;
}

void load_68000_rom(u32 address, std::span<const u8> bytes) {
    const std::span rom = get_memory_region(REGION_CPU1).subspan(address);
    // Goes by whole words, so an odd last byte is left out. The region must have room from
    // `address` on.
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) store(&rom[at], load_be<u16>(&bytes[at]));
}

}  // namespace qova
