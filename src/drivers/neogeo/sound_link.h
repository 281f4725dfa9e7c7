// The sound side of the board: the command and reply bytes between the two processors, and the Z80's ports.
#pragma once

#include "base/types.h"
#include "sound/ym2610/ym2610.h"

namespace qova {

extern Ym2610Config neogeo_ym2610_config;

// Also chooses the region of the Delta-T samples.
void neogeo_sound_link_init();

void neogeo_sound_command_write(u32 offset, u16 data, u16 mem_mask);

// The reply as the 68000 sees it: its top bit reads 0 until the Z80 has taken the last command.
u8 neogeo_sound_status();

// The low byte of a port number selects the device.
u8 neogeo_z80_port_read(u32 port);
void neogeo_z80_port_write(u32 port, u8 data);

}  // namespace qova
