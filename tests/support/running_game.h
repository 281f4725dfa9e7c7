// Runs a whole game on the fake osd layer, from loading its ROMs to saving its files.
#pragma once

#include <functional>

#include "app/life_cycle.h"
#include "input/codes.h"
#include "machine/requests.h"
#include "support/fake_osd.h"

namespace qova {

// Types its way through the start-up pages, and then calls `after_frame` with 1, 2, 3... at the end of each
// emulated frame until that answers false. Fails when the game does not start.
[[nodiscard]] inline bool run_game_while(GameRecord game, std::function<bool(int frame)> after_frame) {
    static std::function<bool(int)> callback;
    static int frames;
    callback = std::move(after_frame);
    frames = 0;

    // Only emulated frames reach a board's end-of-frame function: the pages and the pause do not.
    MachineRecord board = *game.machine;
    board.video_eof = [] {
        if (frames == 0) fake_osd.pressed.clear();
        if (!quit_requested && !callback(++frames)) quit_requested = true;
    };
    game.machine = &board;

    fake_osd.on_frame = [](PixelBitmap&) {
        if (frames == 0) fake_osd.pressed = {fake_osd.frames % 2 == 0 ? KEY_O : KEY_K};
    };
    const bool ran = emulate_game(game);
    fake_osd.on_frame = nullptr;
    quit_requested = false;
    return ran;
}

}  // namespace qova
