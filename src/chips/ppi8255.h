// The 8255 parallel interface in its basic mode: ports A, B and the two halves of C are each an input or an
// output. Its two handshake modes are refused.
#pragma once

#include <array>

#include "machine/address_map.h"

namespace qova {

constexpr int max_ppi8255_chips = 4;

// The arrays have an entry for each chip. Any handler may be null.
struct Ppi8255Config {
    int count = 0;
    std::array<ReadHandler8, max_ppi8255_chips> port_a_read{};
    std::array<ReadHandler8, max_ppi8255_chips> port_b_read{};
    std::array<ReadHandler8, max_ppi8255_chips> port_c_read{};
    std::array<WriteHandler8, max_ppi8255_chips> port_a_write{};
    std::array<WriteHandler8, max_ppi8255_chips> port_b_write{};
    std::array<WriteHandler8, max_ppi8255_chips> port_c_write{};
};

// All ports start as inputs.
void ppi8255_init(const Ppi8255Config& config);

// Offsets 0 to 2 are the ports, and 3 is the control register.
u8 ppi8255_read(int which, u32 offset);
void ppi8255_write(int which, u32 offset, u8 data);

void ppi8255_set_port_a_read(int which, ReadHandler8 handler);
void ppi8255_set_port_b_read(int which, ReadHandler8 handler);
void ppi8255_set_port_c_read(int which, ReadHandler8 handler);
void ppi8255_set_port_a_write(int which, WriteHandler8 handler);
void ppi8255_set_port_b_write(int which, WriteHandler8 handler);
void ppi8255_set_port_c_write(int which, WriteHandler8 handler);

template <int which>
u8 ppi8255_register_read(u32 offset) {
    return ppi8255_read(which, offset);
}

template <int which>
void ppi8255_register_write(u32 offset, u8 data) {
    ppi8255_write(which, offset, data);
}

}  // namespace qova
