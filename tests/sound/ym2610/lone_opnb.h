// A YM2610 at 8 MHz with no machine around it.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "sound/ym2610/opnb.h"

namespace qova {

// Drives a single chip through its port writes and renders it straight into vectors. The class is
// its own host, and its callbacks do nothing: no timer ever fires by itself, and SSG reads give 0.
class LoneOpnb final : OpnbHost {
public:
    struct Output {
        std::vector<i16> left, right;
    };

    explicit LoneOpnb(std::vector<u8> rom = {}, int rate = 44100)
        : rom_(std::move(rom)), chip(opnb_create({0, 8'000'000, rate, rom_, rom_}, *this)) {}

    // Registers from 0x100 up are port B's.
    void set(int reg, int value) {
        // Port A takes its address at 0 and data at 1, port B at 2 and 3; 0x1b6 becomes address
        // 0xb6 at port 2.
        const int port = reg & 0x100 ? 2 : 0;
        opnb_write_port(chip, port, static_cast<u8>(reg));
        opnb_write_port(chip, port + 1, static_cast<u8>(value));
    }

    void set(std::initializer_list<std::pair<int, int>> writes) {
        for (const auto& [reg, value] : writes) set(reg, value);
    }

    Output render(size_t samples, decltype(opnb_render_4ch) renderer = opnb_render_4ch) {
        Output output = {std::vector<i16>(samples), std::vector<i16>(samples)};
        renderer(chip, output.left, output.right);
        return output;
    }

    u8 end_flags() { return opnb_read_port(chip, 2); }

private:
    void refresh_stream() override {}
    void start_timer(int, double) override {}
    void stop_timer(int) override {}
    void set_irq(bool) override {}
    void ssg_reset(int) override {}
    void ssg_write(int, u8) override {}
    u8 ssg_read() override { return 0; }

    // Must stay declared ahead of the chip, which is built from it.
    std::vector<u8> rom_;

public:
    OpnbChip chip;
};

}  // namespace qova
