// The digital and the analog vector generator: small processors that run a display list from the board's
// vector memory. A run builds the frame's list at once, and keeps the generator busy for as long as the beam
// would have taken.
#pragma once

#include <span>
#include <string_view>

#include "base/types.h"
#include "osd/display.h"

namespace qova {

// Set by the driver before the start. The span is all that the generator can read: the RAM, and any ROM
// behind it.
inline std::span<u8> vectorram_base;
inline u32 vectorram_size = 0;

// Type 1 is the digital generator; the others are the analog one as different boards wire it.
enum VectorGameType : int {
    vecgen_digital = 1,
    vecgen_analog = 2,
    vecgen_tinted_top = 3,     // the top of the screen has a colour of its own, and can be masked off
    vecgen_analog_colour = 4,  // the same instructions as type 2
    vecgen_sparkle = 5,        // vectors can take random colours
    vecgen_banked = 6,         // with sparkle, a mirrored x axis, a clip window and paged ROM
    vecgen_big_endian = 7,     // with 8 bits of intensity
    vecgen_short_deltas = 8,   // vectors have 12 bits for each axis, not 13
};

[[nodiscard]] bool vecgen_start(int game_type);
void vecgen_stop();

// For a board's video_start.
template <int game_type>
bool vecgen_start_type() {
    return vecgen_start(game_type);
}

// Memory handlers.
void vecgen_go8(u32 offset, u8 data);
void vecgen_go16(u32 offset, u16 data, u16 mem_mask);
void vecgen_reset8(u32 offset, u8 data);
void vecgen_reset16(u32 offset, u16 data, u16 mem_mask);

bool vecgen_is_idle();

// The name of an instruction word's opcode on a generator of that game type, for reading a display list.
std::string_view vecgen_mnemonic(int game_type, u16 word);

// The three wirings of a colour RAM.
void vecgen_colour_ram_w(u32 offset, u8 data);
void vecgen_colour_ram_log_w(u32 offset, u8 data);
void vecgen_colour_ram16_w(u32 offset, u16 data, u16 mem_mask);

enum VectorColourType : int {
    vecgen_white = 1,
    vecgen_cyan = 2,
    vecgen_backdrop_a = 3,
    vecgen_unsupported_a = 4,
    vecgen_unsupported_b = 5,
    vecgen_backdrop_b = 6,
};

void vecgen_init_colours(int colour_type);

// For a board's palette_init.
template <int colour_type>
void vecgen_colours(std::span<Rgb>, std::span<u16>, std::span<const u8>) {
    vecgen_init_colours(colour_type);
}

}  // namespace qova
