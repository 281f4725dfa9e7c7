// Analog controls under keys, mouse and joystick.
#include <gtest/gtest.h>

#include "input/input_rig.h"

namespace qova {
namespace {

// Polls fake controls frame by frame and checks where an analog port ends up. A Move holds what
// the keys, mouse and stick do for one poll and the port value that must follow; a Case strings
// moves together under one control and its range. poll copies a move into the fake host and ends
// the vblank, which makes the ports sample it. Reads lag one poll behind, so the loop polls the
// next move before it checks the current one.
struct Move {
    std::set<u32> held = {};
    AxisPair mouse = {};
    AxisPair stick = {};
    u16 value = 0;
};

struct Case {
    const char* name;
    PortDefinition control;
    PortDefinition range;
    std::vector<Move> moves;
};

void poll(const Move& move) {
    fake_osd.pressed = move.held;
    fake_osd.trackballs[0] = move.mouse;
    fake_osd.sticks[0] = move.stick;
    input_ports_vblank_end();
}

TEST(AnalogControls, MoveAsTheirKindDoes) {
    const Case cases[] = {
        {"a paddle stops at its ends",
         port_bit(0xff, 0x80, IPT_PADDLE),
         port_analog_range(0x70, 0x90, {100, 10}),
         {{.held = {KEY_RIGHT}, .value = 0x8a},
          {.held = {KEY_RIGHT}, .value = 0x90},
          {.held = {KEY_LEFT}, .mouse = {-1, 50}, .value = 0x85},
          {.mouse = {-200, 0}, .value = 0x70}}},
        {"a paddle follows the joystick, and its return",
         port_bit(0xff, 0x80, IPT_PADDLE),
         port_analog_range(0x00, 0xff, {100, 10}),
         {{.stick = {128, 0}, .value = 0xff}, {.stick = {-64, 0}, .value = 0x40}, {.value = 0x80}}},
        {"low sensitivity bends a stick's response",
         port_bit(0xff, 0x80, IPT_AD_STICK_Y | IPF_REVERSE),
         port_analog_range(0x00, 0xff, {50, 10}),
         {{.stick = {0, 64}, .value = 0x60}}},
        {"a centring paddle creeps back",
         port_bit(0xff, 0x80, IPT_PADDLE | IPF_CENTER),
         port_analog_range(0x00, 0xff, {100, 2}),
         {{.held = {KEY_LEFT}, .value = 0x7e}, {.value = 0x7f}, {.value = 0x80}, {.value = 0x80}}},
        {"a range can run through zero",
         port_bit(0xff, 0x00, IPT_AD_STICK_X),
         port_analog_range(0xf0, 0x10, {100, 1}),
         {{.mouse = {-99, 0}, .value = 0xf0}, {.mouse = {99, 0}, .value = 0x10}}},
        {"a reversed trackball wraps",
         port_bit(0xff, 0x01, IPT_TRACKBALL_Y | IPF_REVERSE),
         port_analog_range(0, 0, {10, 20}),
         {{.held = {KEY_DOWN}, .value = 0xff}, {.mouse = {99, -35}, .value = 0x03}}},
        {"a centring dial reports speed",
         port_bit(0xff, 0x40, IPT_DIAL | IPF_CENTER),
         port_analog_range(0, 0, {100, 1}),
         {{.mouse = {5, 0}, .value = 0x45}, {.mouse = {5, 0}, .value = 0x45}, {.value = 0x40}}},
        {"a pedal comes back up",
         port_bit(0xff, 0x00, IPT_PEDAL),
         port_analog_range(0x00, 0xff, {100, 16}),
         {{.held = {KEY_LEFT_CONTROL}, .value = 0x10}, {.value = 0x00}, {.value = 0x00}}},
    };
    for (const Case& c : cases) {
        // The new rig puts the control back at its default, while moves within a case build on
        // each other: the first paddle starts at 0x80, gains its key step of 10 to reach 0x8a, and
        // would then reach 0x94 but stops at 0x90.
        const PortDefinition ports[] = {port_start(), c.control, c.range};
        InputRig rig(ports);

        // Time stands at the start of a frame, so a read shows where the poll before the last one led.
        poll(c.moves[0]);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            // After the last move an idle one is polled, to bring the last result into view.
            poll(i + 1 < c.moves.size() ? c.moves[i + 1] : Move{});
            EXPECT_EQ(read_input_port(0), c.moves[i].value) << c.name << ", move " << i;
        }
    }
}

TEST(AnalogControls, GlideThroughTheFrameAndLeaveOtherBitsAlone) {
    const PortDefinition ports[] = {port_start(), port_bit(0x00ff, 0x80, IPT_DIAL),
                                    port_analog_range(0, 0, {100, 100}),
                                    port_bit(0x100, active_low, IPT_TILT)};
    InputRig rig(ports);
    fake_osd.pressed = {KEY_LEFT};
    rig.machine.run_frames(1);
    // About a quarter of a 60 Hz frame takes the dial a quarter of its step of 100: 25.5 counts as
    // 25. The extra 0.005 of a frame keeps the read clear of the exact boundary.
    rig.machine.run_for(0.255 / 60);
    // 0x180 is the released active-low tilt bit, 0x100, plus the dial's default of 0x80.
    EXPECT_EQ(read_input_port(0), 0x180 - 25);
    rig.machine.run_for(0.5 / 60);
    EXPECT_EQ(read_input_port(0), 0x180 - 75);
}

}  // namespace
}  // namespace qova
