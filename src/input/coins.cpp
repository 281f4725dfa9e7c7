// Coin counters and lockouts.
#include "input/coins.h"

namespace qova {
namespace {

// The level last written to each counter line, kept so that only a change from off to on counts.
std::array<bool, coin_slots> last_coin;

bool is_slot(int slot) {
    return slot >= 0 && slot < coin_slots;
}

}  // namespace

std::array<u32, coin_slots> coin_count;
std::array<bool, coin_slots> coin_lockout;
u32 dispensed_tickets;

void coin_counter_write(int slot, bool on) {
    if (!is_slot(slot)) return;
    // Writing on, on, off, on adds two: the repeated on is no new coin.
    if (on && !last_coin[slot]) ++coin_count[slot];
    last_coin[slot] = on;
}

void coin_lockout_write(int slot, bool on) {
    if (is_slot(slot)) coin_lockout[slot] = on;
}

void coin_lockout_global_write(bool on) {
    coin_lockout.fill(on);
}

void coin_records_restore(const std::array<u32, coin_slots>& coins, u32 tickets) {
    coin_count = coins;
    dispensed_tickets = tickets;
    // With the old levels forgotten, the first on after a restore counts as a coin.
    last_coin.fill(false);
    coin_lockout_global_write(false);
}

}  // namespace qova
