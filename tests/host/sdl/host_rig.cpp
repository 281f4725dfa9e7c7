/*
 * Brings up the display, the input ports and a bare machine for a test, then drives them a frame
 * at a time. The constructor draws the picture and opens the display before it sets up input,
 * machine and colours; if the display fails it stops there, and the destructor skips closing it.
 * Each frame shows the bitmap and then runs the machine, whose vblank callbacks update the ports.
 * The destructor also resets the global settings and the quit request, which would otherwise leak
 * into the next test.
 */
#include "host/sdl/host_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/settings.h"
#include "input/code_table.h"
#include "input/port_values.h"
#include "input/ports.h"
#include "machine/requests.h"
#include "osd/clock.h"
#include "osd/system.h"

namespace qova {
namespace {

// Twenty seconds of real time, not emulated time.
constexpr i64 patience = 20 * cycles_per_second;

// Pens 0, 1 and 2: the surround, the left half and the right half.
constexpr Rgb colors[] = {{0, 0, 255}, {255, 0, 0}, {0, 255, 0}};

constexpr PortDefinition ports[] = {
    port_start(),
    port_bit(port_left, active_high, IPT_JOYSTICK_LEFT),
    port_bit(port_button, active_high, IPT_BUTTON3),
    port_start(),
    port_bit(0xff, 0, IPT_TRACKBALL_X),
    port_analog_range(0, 0, {100, 0}),
};

}  // namespace

HostRig::HostRig(u32 video_attributes) {
    for (int y = 16; y < 240; ++y) {
        std::fill_n(bitmap.line<u16>(y) + 8, 152, 1);
        std::fill_n(bitmap.line<u16>(y) + 160, 152, 2);
    }
    machine_.game.description = "Test Card";
    machine_.board.sound_attributes = SOUND_SUPPORTS_STEREO;
    video_settings.autoframeskip = false;

    started_ = osd_startup() && osd_display_open({304, 224, 16, 60, video_attributes, 0});
    if (!started_) return;
    code_init();
    input_ports_open(ports);
    machine_.start({.vblank_start = input_ports_update, .vblank_end = input_ports_vblank_end});
    EXPECT_TRUE(osd_display_alloc_colors(colors, {}, {}, {}));
    // The bounds are inclusive: 8 to 311 is 304 columns, and 16 to 239 is 224 rows.
    osd_display_set_visible_area(8, 311, 16, 239);
}

HostRig::~HostRig() {
    if (started_) {
        osd_display_close();
        osd_shutdown();
    }
    input_port_free();
    input_code_close();
    video_settings = {};
    input_settings = {};
    quit_requested = false;
}

void HostRig::run_frame() {
    osd_display_update(bitmap, nullptr, 0);
    machine_.run_frames(1);
}

bool HostRig::run_until(const std::function<bool()>& condition) {
    for (const i64 start = cycle_counter(); cycle_counter() - start < patience;) {
        run_frame();
        if (condition()) return true;
    }
    return false;
}

}  // namespace qova
