// The input registers. Two of them also carry status bits of the card slot, the calendar and the Z80.
#include "drivers/neogeo/controls.h"

#include <algorithm>

#include "drivers/neogeo/board.h"
#include "drivers/neogeo/clock.h"
#include "drivers/neogeo/memory_card.h"
#include "drivers/neogeo/sound_link.h"
#include "input/port_values.h"
#include "machine/machine.h"
#include "state/registry.h"

namespace qova {
namespace {

// Two contacts for the card's presence and one for its write protection; all read 0 with a card inserted.
constexpr u16 card_status_bits = 0x7000;

struct Controls {
    bool has_trackball;
    bool neogeo_controller_select;
} controls;

u16 in_high_byte(u16 value) {
    return static_cast<u16>(value << 8);
}

}  // namespace

void neogeo_controls_init(bool alt_bios) {
    const auto ports =
        std::ranges::count(Machine->game_record->port_definitions, PORT_START, &PortDefinition::type);
    controls = {.has_trackball = alt_bios && ports > trackball_y_port, .neogeo_controller_select = false};
    state_save_register_bool(neogeo_state, 0, "controller select", controls.neogeo_controller_select);
}

u16 neogeo_controller1_read(u32 /*offset*/, u16 /*mem_mask*/) {
    const bool y_axis = controls.has_trackball && controls.neogeo_controller_select;
    return in_high_byte(read_input_port(y_axis ? trackball_y_port : player1_port)) +
           read_input_port(dip_switch_port);
}

u16 neogeo_controller2_read(u32 /*offset*/, u16 /*mem_mask*/) {
    return in_high_byte(read_input_port(player2_port));
}

u16 neogeo_controller3_read(u32 /*offset*/, u16 /*mem_mask*/) {
    const u16 value = in_high_byte(read_input_port(start_port));
    return neogeo_memcard_inserted ? value & ~card_status_bits : value;
}

u16 neogeo_test_switch_read(u32 /*offset*/, u16 /*mem_mask*/) {
    return read_input_port(test_switch_port);
}

u16 neogeo_coin_sound_read(u32 /*offset*/, u16 /*mem_mask*/) {
    const u16 calendar_bits = neogeo_clock_pulse_bit() << 6 | neogeo_clock_data_bit() << 7;
    return in_high_byte(neogeo_sound_status()) | (read_input_port(coin_port) ^ calendar_bits);
}

void neogeo_controller_select_write(u32 /*offset*/, u16 data, u16 /*mem_mask*/) {
    controls.neogeo_controller_select = data & 1;
}

}  // namespace qova
