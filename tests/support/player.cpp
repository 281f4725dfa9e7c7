/*
 * Runs emulate_game on a second thread and lets it and the test alternate, a presented frame at a
 * time. The frame hook keeps the bitmap, gives the turn to the test and blocks until the turn
 * comes back; wait() is the other half of that exchange, and key presses and menu moves are built
 * on it. Because one side sleeps while the other works, the bitmap, the pressed keys and the
 * machine are shared without a lock of their own. A null bitmap_ means that no game is running.
 */
#include "support/player.h"

#include "app/life_cycle.h"
#include "drivers/neogeo/neogeo.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "support/fake_osd.h"
#include "ui/font.h"

namespace qova {
namespace {

constexpr u8 z80_halt = 0x76;

const RomEntry blank_roms[] = {
    rom_region(REGION_CPU1, 0x100000), rom_region(REGION_USER1, 0x20000), rom_region(REGION_CPU2, 0x40000),
    rom_fill(0, 0x40000, z80_halt),    rom_region(REGION_GFX1, 0x40000),  rom_region(REGION_GFX2, 0x10000),
    rom_region(REGION_GFX3, 0x10000),  rom_region(REGION_SOUND1, 0x1000),
};

void idle_driver_init() {
    // The stack, the entry point, and there STOP #$2700.
    constexpr u16 program[] = {0x0010, 0xf000, 0x0000, 0x0008, 0x4e72, 0x2700};
    std::memcpy(get_memory_region(REGION_CPU1).data(), program, sizeof program);
    neogeo_driver_init();
}

u32 ui_pixel(const PixelBitmap& bitmap, int x, int y) {
    x += Machine->ui_x;
    y += Machine->ui_y;
    // A rectangle of one pixel, so after turning it either corner is the pixel.
    const ClipRect at = oriented({x, x, y, y}, Machine->ui_orientation, bitmap.width, bitmap.height);
    return with_pixel_type(bitmap,
                           [&]<class Pixel>(Pixel) -> u32 { return bitmap.line<Pixel>(at.min_y)[at.min_x]; });
}

}  // namespace

GameRecord idle_game(std::string_view name) {
    GameRecord game = *find_game(name);
    game.rom_list = blank_roms;
    game.cartridge = CartridgeLayout::recorded;
    game.driver_init = idle_driver_init;
    return game;
}

PlayerTest::~PlayerTest() {
    close_window();
}

void PlayerTest::hand_over(bool to_emulator) {
    const std::lock_guard lock(mutex_);
    emulators_turn_ = to_emulator;
    turn_changed_.notify_all();
}

void PlayerTest::await_turn(bool emulators) {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping, so a turn handed over earlier is not missed.
    turn_changed_.wait(lock, [&] { return emulators_turn_ == emulators; });
}

void PlayerTest::launch() {
    close_window();
    fake_osd.on_frame = [this](PixelBitmap& bitmap) {
        bitmap_ = &bitmap;
        hand_over(false);
        await_turn(true);
    };
    // The turn must change before the thread starts: with the flag still false, await_turn(false)
    // below would return before there is a frame.
    hand_over(true);
    emulator_ = std::thread([this] {
        EXPECT_TRUE(emulate_game(game));
        // Cleared before the turn goes back, so that a waiting test wakes to find running() false,
        // also when the game ended before its first frame.
        bitmap_ = nullptr;
        hand_over(false);
    });
    await_turn(false);
}

void PlayerTest::start() {
    launch();
    // Ends as well when the game has quit, since an empty screen shows no text.
    while (shows("type OK") || shows("Type OK")) {
        press(KEY_O);
        press(KEY_K);
    }
    press(KEY_SPACE);
    wait(4);
}

void PlayerTest::close_window() {
    // The emulator can act on this while it has the turn, so frames are run until it has left.
    quit_requested = true;
    while (running()) wait(1);
    if (emulator_.joinable()) emulator_.join();
    quit_requested = false;
    fake_osd.on_frame = nullptr;
}

void PlayerTest::wait(int frames) {
    // Checks running() before each turn: a finished thread would never hand one back.
    for (int frame = 0; frame < frames && running(); ++frame) {
        hand_over(true);
        await_turn(false);
    }
}

void PlayerTest::press(InputCode key, InputCode modifier) {
    fake_osd.pressed = {key, modifier};
    wait(1);
    fake_osd.pressed = {};
    // A frame with the keys up, so that the same key can be pressed anew.
    wait(1);
}

void PlayerTest::press_times(InputCode key, int count) {
    for (int i = 0; i < count; ++i) press(key);
}

void PlayerTest::go_to(std::string_view label) {
    constexpr int longest_menu = 200;
    for (int moves = 0; !selects(label); ++moves) {
        ASSERT_LT(moves, longest_menu) << "no row " << label;
        press(KEY_DOWN);
    }
}

void PlayerTest::choose(std::string_view label) {
    go_to(label);
    press(KEY_ENTER);
}

void PlayerTest::change_to(std::string_view page) {
    press(KEY_ESC);
    choose(page);
}

ScreenText PlayerTest::screen_text(bool inverse) const {
    if (!running()) return {};
    return {Machine->ui_width, Machine->ui_height, [this, inverse](int x, int y, bool ink) {
                // With inverse set, ink has to be black and paper white. A pixel of a third colour
                // matches neither.
                return ui_pixel(*bitmap_, x, y) == (ink != inverse ? ui_white_pen() : ui_black_pen());
            }};
}

std::optional<PlayerTest::Position> PlayerTest::find(std::string_view text, int first_y, bool inverse) const {
    return screen_text(inverse).find(text, first_y);
}

bool PlayerTest::shows_row(std::string_view label, std::string_view value) const {
    return screen_text().shows_row(label, value);
}

bool PlayerTest::selects(std::string_view label) const {
    return screen_text().selects(label);
}

}  // namespace qova
