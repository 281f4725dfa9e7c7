// One half of a 6522 or a 6821: eight pins, each an input or an output, and two control lines. C1 is an
// input; C2 can be either.
#pragma once

#include <utility>

#include "base/bits.h"
#include "machine/address_map.h"

namespace qova {

constexpr int side_a = 0;
constexpr int side_b = 1;

// The inputs of a whole adapter.
enum class AdapterInput { port_a, ca1, ca2, port_b, cb1, cb2 };

constexpr int side_of(AdapterInput input) {
    return input < AdapterInput::port_b ? side_a : side_b;
}

// Any of these may be null.
struct AdapterWiring {
    ReadHandler8 in_func = nullptr;
    WriteHandler8 out_func = nullptr;
    WriteHandler8 out_c2_func = nullptr;
};

struct AdapterPort {
    AdapterWiring wiring;

    u8 in = 0;
    u8 out = 0;
    u8 ddr = 0;  // a 1 is an output
    bool in_c1 = false;
    bool in_c2 = false;
    bool out_c2 = false;

    u8 pins() const { return replace_bits(in, out, ddr); }

    // What was last put on one of this side's inputs.
    u8 level_of(AdapterInput input) const {
        if (input == AdapterInput::ca1 || input == AdapterInput::cb1) return in_c1;
        if (input == AdapterInput::ca2 || input == AdapterInput::cb2) return in_c2;
        return in;
    }

    void sample() {
        if (wiring.in_func) in = wiring.in_func(0);
    }

    void drive() const {
        if (ddr != 0 && wiring.out_func) wiring.out_func(0, out & ddr);
    }

    void set_output(u8 data) {
        out = data;
        drive();
    }

    void set_direction(u8 data) {
        if (std::exchange(ddr, data) != data) drive();
    }

    void set_c2_output(bool level) {
        if (std::exchange(out_c2, level) != level && wiring.out_c2_func) wiring.out_c2_func(0, level);
    }
};

// Stores a control line's new level, and tells whether that made the edge which the chip listens for.
inline bool take_edge(bool& line, bool level, bool rising) {
    return std::exchange(line, level) != level && level == rising;
}

}  // namespace qova
