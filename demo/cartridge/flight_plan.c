// Bank 0 holds the pictures and is the one that is normally selected.
#include "flight_plan.h"

enum { ring, mine };

// clang-format off
__attribute__((section(".bank1"))) const Encounter flight_plan[] = {
    // A swoop through rings.
    {ring, 112, 32}, {ring, 124, 32}, {ring, 136, 32}, {ring, 132, 32}, {ring, 116, 70},
    {mine, 104, 45}, {mine, 150, 70},
    // A climb, with guards below.
    {ring, 150, 30}, {ring, 128, 30}, {ring, 106, 20}, {mine, 156, 20}, {ring, 90, 70},
    // A wall with a ring behind it.
    {mine, 60, 12}, {mine, 104, 12}, {mine, 148, 60}, {ring, 104, 60},
    // A slalom.
    {ring, 84, 24}, {mine, 140, 36}, {ring, 146, 24}, {mine, 76, 36}, {ring, 92, 24}, {mine, 164, 36},
    {ring, 160, 80},
    // A swarm.
    {mine, 44, 22}, {mine, 176, 22}, {mine, 80, 22}, {mine, 144, 22}, {mine, 112, 90},
};
// clang-format on

Encounter next_encounter(u16* place) {
    // What the window shows depends on the bank, so the compiler must read it between the two switches.
    const volatile Encounter* planned = &flight_plan[*place];
    program_bank = 1;
    const Encounter encounter = {planned->is_mine, planned->y, planned->frames_to_next};
    program_bank = 0;

    if (++*place == sizeof flight_plan / sizeof *flight_plan) *place = 0;
    return encounter;
}
