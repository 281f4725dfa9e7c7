// A fuzz target gives arbitrary bytes to the code that reads one kind of outside input, and then uses what
// was read as a game would.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board.h"
#include "support/temp_directory.h"

namespace qova {

using Input = std::span<const u8>;

struct FuzzTarget {
    const char* name;
    std::vector<Bytes> (*seeds)();

    // Whether the input was taken as valid, which every seed must be.
    bool (*run)(Input input);

    // The game that has to be running, if any.
    std::optional<BoardSetup> board = {};
};

extern const FuzzTarget cartridge_target, cartridge_raster_target, cartridge_polled_target, cheat_target,
    hiscore_target, history_target, ini_target, input_log_target, language_target, png_target, rom_set_target,
    settings_target, start_target, state_target, wav_target, zip_target;

std::span<const FuzzTarget* const> fuzz_targets();

// Calls `body` where the target's functions can be used: in a directory of their own, and on their board.
void with_target(const FuzzTarget& target, const std::function<void()>& body);

// One input can hold several files. A marker parts them, so that one may grow without moving the others'
// bytes. Parts that the input lacks are empty.
Bytes join_parts(std::initializer_list<Bytes> parts);
Input take_part(Input& rest);

// A seed always gives the same bytes.
Bytes noise(size_t size, u32 seed);

std::string as_text(Input input);

// For a result that is wrong although nothing crashed: ends the process as a crash would.
void require(bool condition, const char* what);

}  // namespace qova
