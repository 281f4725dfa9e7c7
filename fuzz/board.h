// A game of the demo that stays loaded from one input to the next, since starting one costs as much as many
// frames. Each input finds it as the reset key leaves it: video RAM and the like keep their contents.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "drivers/neogeo/neogeo.h"
#include "input/codes.h"
#include "support/temp_directory.h"

namespace qova {

struct BoardSetup {
    const char* set = "demo";
    const MachineRecord* machine = &neogeo_machine;
    bool trackball = false;
    bool sound = false;

    // The game is not drawn, and its program only clears the first four bytes of work RAM, reads the first
    // player's controls, and stops.
    bool idle = true;
};

// Starts the game and calls `body`, which may use the functions below. Fails when the game does not start.
[[nodiscard]] bool with_board(const BoardSetup& setup, const std::function<void()>& body);

// Resets the machine and runs it. `after_frame` is given 1, 2, 3... for each picture, those of a pause too,
// until it answers false.
void play_while(const std::function<bool(size_t frame)>& after_frame);
void play_frames(size_t count);

// Plays a frame for each byte, in which that key is held; the top bit adds Shift. Afterwards, undoes all
// changes to the controls and removes what the menus have saved.
void play_keys(std::span<const u8> keys);

// Bytes for play_keys that open a row of the setup menu, and there press and release these keys in turn.
Bytes keys_in_setup_menu(int row, std::initializer_list<InputCode> keys);

// Puts bytes, high one first, at an even address of the 68000's program ROM.
void load_68000_rom(u32 address, std::span<const u8> bytes);

}  // namespace qova
