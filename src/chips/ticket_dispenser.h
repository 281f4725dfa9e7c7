// A prize-ticket dispenser: a motor, and a sensor that sees the tickets pass. Both are on bit 7.
#pragma once

#include "base/types.h"

namespace qova {

// The sensor changes every `interval_msec` while the motor runs. Starts `dispensed_tickets` from 0.
void ticket_dispenser_init(int interval_msec, bool motor_active_high, bool status_active_high);

u8 ticket_dispenser_read(u32 offset);
void ticket_dispenser_write(u32 offset, u8 data);

}  // namespace qova
