// The cabinet's bookkeeping: coin counters, coin lockouts and the tickets paid out. The counts are
// kept in the game's settings file.
#pragma once

#include <array>

#include "base/types.h"

namespace qova {

constexpr int coin_slots = 4;

extern std::array<u32, coin_slots> coin_count;
extern std::array<bool, coin_slots> coin_lockout;  // a locked slot ignores its coin input
extern u32 dispensed_tickets;

// Drives a counter's line; the counter steps when the line goes on. Other slots are ignored.
void coin_counter_write(int slot, bool on);

void coin_lockout_write(int slot, bool on);
void coin_lockout_global_write(bool on);

// Takes up earlier counts, with every line off and every slot open.
void coin_records_restore(const std::array<u32, coin_slots>& coins, u32 tickets);

}  // namespace qova
