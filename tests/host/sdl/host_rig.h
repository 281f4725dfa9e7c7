// The real host under a machine that has no CPUs, two input ports and a test card for a picture.
#pragma once

#include <functional>

#include "machine/bitmap.h"
#include "support/bare_machine.h"

namespace qova {

// The test card is 304x224, red on the left and green on the right, in the middle of a blue bitmap.
constexpr u32 card_left = 0xff0000;
constexpr u32 card_right = 0x00ff00;

// Port 0. Port 1 is a trackball.
constexpr u16 port_left = 1;
constexpr u16 port_button = 2;

class HostRig {
public:
    // Starts under video_settings and input_settings, and puts their defaults back at the end.
    explicit HostRig(u32 video_attributes = 0);
    ~HostRig();

    bool started() const { return started_; }

    void run_frame();

    // What the desktop does takes its own time. Gives up after a generous while.
    bool run_until(const std::function<bool()>& condition);

    PixelBitmap bitmap{320, 256, 16};

private:
    BareMachine machine_;
    bool started_ = false;
};

}  // namespace qova
