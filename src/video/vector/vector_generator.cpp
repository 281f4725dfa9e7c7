/*
 * Connects a board to its vector generator: the start, the go and reset writes, and the colours.
 * vecgen_start() sets up the memory banks and the display, and has to come before a go. go() runs
 * the whole display list and then starts a timer; until that runs out or a reset cancels it, the
 * generator is busy and a further go does nothing.
 */
#include "video/vector/vector_generator.h"

#include <algorithm>
#include <array>

#include "base/bits.h"
#include "base/log.h"
#include "base/spans.h"
#include "cpu/timer.h"
#include "machine/machine.h"
#include "video/artwork/artwork.h"
#include "video/fixed_point.h"
#include "video/vector/display_list.h"
#include "video/vector/vector_display.h"

namespace qova {
namespace {

constexpr double digital_step_time = 4.5e-6;
constexpr double analog_step_time = 1.5e-6;

// The digital generator's opcode is the top four bits, and 1 to 9 are vectors of that scale. The analog one's
// is the top three, and its status instruction with bit 12 set sets the scale.
constexpr std::array<std::string_view, 16> digital_mnemonics = {
    "????", "vct1", "vct2", "vct3", "vct4", "vct5", "vct6", "vct7",
    "vct8", "vct9", "labs", "halt", "jsrl", "rtsl", "jmpl", "svec",
};
constexpr std::array<std::string_view, 9> analog_mnemonics = {
    "vctr", "halt", "svec", "stat", "cntr", "jsrl", "rtsl", "jmpl", "scal",
};
constexpr u32 analog_status = 3;
constexpr u32 analog_scale = 8;

// Gun bits as in VectorBoard::colours: cyan is green and blue, 2 + 1, and white adds red, 4.
constexpr u8 cyan = 3;
constexpr u8 white = 7;
constexpr int backdrop_cube_base = 256;

// What the four bits written to a colour RAM do to the guns, on each kind of board.
using ColourWiring = std::array<u8, 16>;
// Indexed by the data written: 5 gives 6, red and green, on wiring_a and wiring_b, but 5, red and
// blue, on wiring_c.
constexpr ColourWiring wiring_a = {7, 7, 3, 3, 6, 6, 2, 2, 5, 5, 1, 1, 4, 4, 0, 0};
constexpr ColourWiring wiring_b = {7, 6, 5, 4, 7, 6, 5, 4, 3, 2, 1, 0, 3, 2, 1, 0};
constexpr ColourWiring wiring_c = {7, 0, 3, 1, 2, 5, 6, 4, 7, 0, 3, 1, 2, 5, 6, 4};

struct Generator {
    VectorBoard board;
    Timer* busy_timer = nullptr;  // null while the generator is idle
};

Generator generator;

void vecgen_done(int) {
    generator.busy_timer = nullptr;
}

void cancel_run() {
    if (Timer* timer = std::exchange(generator.busy_timer, nullptr)) timer_release(timer);
}

void go() {
    if (!vecgen_is_idle()) return;
    const bool digital = generator.board.type == vecgen_digital;
    const i64 steps = digital ? vecgen_run_dvg(generator.board) : vecgen_run_avg(generator.board);
    // No timer is started for such a run, so the generator stays idle and the next go is taken at
    // once.
    if (!digital && steps <= 1) return;  // the beam never moved

    ++vector_updates;
    // A digital run can come out negative, as vectors at the smallest scale take steps off; the
    // timer then gets zero. 1000 digital steps take 4.5 ms.
    const double duration = std::max<double>(steps, 0) * (digital ? digital_step_time : analog_step_time);
    generator.busy_timer = timer_add_oneshot(duration, 0, vecgen_done);
}

void write_colour(const ColourWiring& wiring, u32 offset, u32 data) {
    generator.board.colours[offset % 16] = wiring[data % 16];
}

}  // namespace

bool vecgen_start(int game_type) {
    if (vectorram_size == 0) {
        error_log_printf("Error: vectorram_size not initialized\n");
        return false;
    }
    if (game_type < vecgen_digital || game_type > vecgen_short_deltas) {
        error_log_printf("Error: unknown Atari Vector Game Type\n");
        return false;
    }

    VectorBoard& board = generator.board;
    board.type = static_cast<VectorGameType>(game_type);
    board.banks = {vectorram_base, from_offset(vectorram_base, vector_bank_size)};
    // The line before took the second bank from the vector memory. This board reads paged ROM
    // there, so page 0 has to replace it afterwards.
    if (board.type == vecgen_banked) board.select_rom_page(0);
    board.area = Machine->visible_area;
    // A run left from before would keep the generator busy, and the first go would be ignored.
    cancel_run();

    vecdisp_set_shift(fixed_shift);
    return vecdisp_start();
}

void vecgen_stop() {
    cancel_run();
    vecdisp_stop();
}

void vecgen_go8(u32, u8) {
    go();
}

void vecgen_go16(u32, u16, u16) {
    go();
}

void vecgen_reset8(u32, u8) {
    cancel_run();
}

void vecgen_reset16(u32, u16, u16) {
    cancel_run();
}

bool vecgen_is_idle() {
    return generator.busy_timer == nullptr;
}

std::string_view vecgen_mnemonic(int game_type, u16 word) {
    if (game_type == vecgen_digital) return digital_mnemonics[word >> 12];
    const u32 opcode = word >> 13;
    // 0x6000 and 0x7000 both have opcode 3; bit 12 makes the second one scal and leaves the first
    // stat.
    return analog_mnemonics[opcode == analog_status && bit(word, 12) ? analog_scale : opcode];
}

void vecgen_colour_ram_w(u32 offset, u8 data) {
    write_colour(wiring_a, offset, data);
}

void vecgen_colour_ram_log_w(u32 offset, u8 data) {
    error_log_printf("colorram: %02x: %02x\n", offset, data);
    write_colour(wiring_b, offset, data);
}

void vecgen_colour_ram16_w(u32 offset, u16 data, u16 mem_mask) {
    // Set bits in the mask hold back the data: 0xff00 lets the low byte through, while 0x00ff, a
    // write of the high byte alone, changes nothing.
    if (bits(mem_mask, 0, 8) == 0) write_colour(wiring_c, offset, data);
}

void vecgen_init_colours(int colour_type) {
    auto& colours = generator.board.colours;
    // The eight gun combinations twice over, so index 9 is blue like 1. The colour type then
    // replaces single entries; the digital generator draws with entry 1.
    for (size_t index = 0; index < colours.size(); ++index) colours[index] = index % 8;

    switch (colour_type) {
    case vecgen_white: colours[1] = white; break;
    case vecgen_cyan: colours[0] = cyan; break;
    case vecgen_backdrop_a: backdrop_load("bzone.png", backdrop_cube_base); break;
    case vecgen_backdrop_b:
        backdrop_load("astdelux.png", backdrop_cube_base);
        colours[1] = cyan;
        break;
    default: error_log_printf("Wrong palette type in avgdvg");
    }
}

}  // namespace qova
