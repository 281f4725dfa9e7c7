// The input ports, and the registers through which the 68000 reads them.
#pragma once

#include <span>

#include "machine/port_definition.h"

namespace qova {

// The ports, in the order of their definitions.
enum NeogeoPort : int {
    player1_port,  // or the trackball's X axis
    player2_port,
    start_port,
    dip_switch_port,
    coin_port,
    territory_port,
    test_switch_port,
    trackball_y_port,  // only the trackball cabinet has it
};

extern const std::span<const PortDefinition> neogeo_input_ports;
extern const std::span<const PortDefinition> irrmaze_input_ports;

// Only the alternate BIOS selects between the trackball's axes.
void neogeo_controls_init(bool alt_bios);

u16 neogeo_controller1_read(u32 offset, u16 mem_mask);
u16 neogeo_controller2_read(u32 offset, u16 mem_mask);
u16 neogeo_controller3_read(u32 offset, u16 mem_mask);
u16 neogeo_test_switch_read(u32 offset, u16 mem_mask);
u16 neogeo_coin_sound_read(u32 offset, u16 mem_mask);
void neogeo_controller_select_write(u32 offset, u16 data, u16 mem_mask);

}  // namespace qova
