// The controls of the two cabinets: the usual one with two joysticks, and the one with a trackball.
#include <algorithm>
#include <array>

#include "drivers/neogeo/controls.h"
#include "input/codes.h"

namespace qova {
namespace {

// Builds the list of input ports for each cabinet at compile time, by joining small arrays. A
// port_start entry opens a port and the entries after it belong to that port, so the order of the
// arguments to join fixes the number by which the driver reads each port, territory_port at reset
// among them. The finished lists leave as spans over constant arrays, ready for the game records.
template <size_t... sizes>
constexpr auto join(const std::array<PortDefinition, sizes>&... ports) {
    // The fold adds the lengths of the pieces: the joystick cabinet needs 9 + 9 + 10 + 22 + 4 + 1
    // + 5 + 10 = 70 entries.
    std::array<PortDefinition, (sizes + ...)> all;
    // Each copy starts where the one before it ended. The comma fold runs from left to right,
    // which keeps the ports in argument order.
    auto end = all.begin();
    ((end = std::ranges::copy(ports, end).out), ...);
    return all;
}

// clang-format off

constexpr auto joystick(u32 player) {
    // A bit is 1 at rest and 0 while pressed: the idle port reads 0xff, and 0xfe with the stick
    // up. The player flag is combined with each type, and 0 stands for the first player.
    return std::array{
        port_start(),
        port_bit(0x01, active_low, IPT_JOYSTICK_UP | player),
        port_bit(0x02, active_low, IPT_JOYSTICK_DOWN | player),
        port_bit(0x04, active_low, IPT_JOYSTICK_LEFT | player),
        port_bit(0x08, active_low, IPT_JOYSTICK_RIGHT | player),
        port_bit(0x10, active_low, IPT_BUTTON1 | player),
        port_bit(0x20, active_low, IPT_BUTTON2 | player),
        port_bit(0x40, active_low, IPT_BUTTON3 | player),
        port_bit(0x80, active_low, IPT_BUTTON4 | player),
    };
}

// The whole byte is one position, which starts at 0x7f. The range entry qualifies the port_bit
// before it, so the two must stay together.
constexpr auto trackball(u32 axis) {
    return std::array{
        port_start(),
        port_bit(0xff, 0x7f, axis | IPF_REVERSE),
        port_analog_range(0, 0, {.sensitivity = 10, .delta = 20}),
    };
}

constexpr std::array trackball_buttons = {
    port_start(),
    port_bit(0x01, active_low, IPT_UNKNOWN),
    port_bit(0x02, active_low, IPT_UNKNOWN),
    port_bit(0x04, active_low, IPT_UNKNOWN),
    port_bit(0x08, active_low, IPT_UNKNOWN),
    port_bit(0x10, active_low, IPT_BUTTON1),
    port_bit(0x20, active_low, IPT_BUTTON2),
    port_bit(0x40, active_low, IPT_BUTTON1 | IPF_PLAYER2),
    port_bit(0x80, active_low, IPT_BUTTON2 | IPF_PLAYER2),
};

constexpr std::array starts = {
    port_start(),
    port_bit(0x01, active_low, IPT_START1),
    port_bit(0x02, active_low, IPT_KEY_ASSIGNED, "SELECT 1"), port_keys(KEY_6, CODE_NONE),
    port_bit(0x04, active_low, IPT_START2),
    port_bit(0x08, active_low, IPT_KEY_ASSIGNED, "SELECT 2"), port_keys(KEY_7, CODE_NONE),
    port_bit(0x30, active_low, IPT_UNKNOWN),  // no memory card
    port_bit(0x40, active_low, IPT_UNKNOWN),  // the card's write protection
    port_bit(0x80, active_low, IPT_UNKNOWN),
};

// The masks fill the byte and the defaults add up to 0xff. A setting's value lies in place under
// its mask: COMM "2" alone makes the port 0xe7.
constexpr std::array dip_switches = {
    port_start(),
    port_dip_switch(0x01, 0x01, "Test Switch"),
        port_dip_setting(0x01, "Off"),
        port_dip_setting(0x00, "On"),
    port_dip_switch(0x02, 0x02, "Coin Chutes?"),
        port_dip_setting(0x00, "1?"),
        port_dip_setting(0x02, "2?"),
    port_dip_switch(0x04, 0x04, "Autofire (in some games)"),
        port_dip_setting(0x04, "Off"),
        port_dip_setting(0x00, "On"),
    port_dip_switch(0x38, 0x38, "COMM Setting"),
        port_dip_setting(0x38, "Off"),
        port_dip_setting(0x30, "1"),
        port_dip_setting(0x20, "2"),
        port_dip_setting(0x10, "3"),
        port_dip_setting(0x00, "4"),
    port_dip_switch(0x40, 0x40, "Free Play"),
        port_dip_setting(0x40, "Off"),
        port_dip_setting(0x00, "On"),
    port_dip_switch(0x80, 0x80, "Freeze"),
        port_dip_setting(0x80, "Off"),
        port_dip_setting(0x00, "On"),
};

// This port stays open at its end: spare_coin_bit has no port_start, so it must follow directly to
// land here.
constexpr std::array coins = {
    port_start(),
    port_bit(0x01, active_low, IPT_COIN1),
    port_bit(0x02, active_low, IPT_COIN2),
    port_bit(0x04, active_low, IPT_SERVICE1),
};

// What the joystick cabinet adds to the coin port.
constexpr std::array spare_coin_bit = {
    port_bit(0x20, active_low, IPT_UNKNOWN),
};

// No switch on the board: the driver writes it into the BIOS at each reset.
constexpr std::array territory = {
    port_start(),
    port_dip_switch(0x03, 0x02, "Territory"),
        port_dip_setting(0x00, "Japan"),
        port_dip_setting(0x01, "USA"),
        port_dip_setting(0x02, "Europe"),
};

// Only the idle level of bit 6 differs between the cabinets: at rest the port reads 0xc0 with
// active_low and 0x80 with active_high. F2 clears bit 7.
constexpr auto test_switch(u16 bit6_idle) {
    return std::array{
        port_start(),
        port_bit(0x01, active_high, IPT_UNKNOWN),
        port_bit(0x02, active_high, IPT_UNKNOWN),
        port_bit(0x04, active_high, IPT_UNKNOWN),
        port_bit(0x08, active_high, IPT_UNKNOWN),
        port_bit(0x10, active_high, IPT_UNKNOWN),
        port_bit(0x20, active_high, IPT_UNKNOWN),
        port_bit(0x40, bit6_idle, IPT_UNKNOWN),
        port_bit(0x80, active_low, IPT_KEY_ASSIGNED, "Test Switch"), port_keys(KEY_F2, CODE_NONE),
    };
}

// clang-format on

constexpr auto joystick_cabinet = join(joystick(0), joystick(IPF_PLAYER2), starts, dip_switches, coins,
                                       spare_coin_bit, territory, test_switch(active_low));

// The second axis comes last, as port 7, so that ports 2 to 6 keep the numbers they have in the
// joystick cabinet.
constexpr auto trackball_cabinet =
    join(trackball(IPT_TRACKBALL_X), trackball_buttons, starts, dip_switches, coins, territory,
         test_switch(active_high), trackball(IPT_TRACKBALL_Y));

}  // namespace

// Being constinit, the span is filled before any dynamic initialisation, so a game record in
// another file cannot copy it while it is still empty.
constinit const std::span<const PortDefinition> neogeo_input_ports = joystick_cabinet;
constinit const std::span<const PortDefinition> irrmaze_input_ports = trackball_cabinet;

}  // namespace qova
