// How a driver describes its controls: a list of records, each of which opens an input port or
// gives some of the port's bits a meaning. The numbers are stored in settings files.
#pragma once

#include <string_view>

#include "base/types.h"

namespace qova {

// What a group of bits is: bits 0-7 of a record's type word.
enum PortType : u32 {
    IPT_KEY_ASSIGNED = 0,  // has no default keys; the record after it names one
    IPT_END = 1,
    PORT_START = 2,

    IPT_JOYSTICK_UP = 3,
    IPT_JOYSTICK_DOWN,
    IPT_JOYSTICK_LEFT,
    IPT_JOYSTICK_RIGHT,
    IPT_JOYSTICKRIGHT_UP,
    IPT_JOYSTICKRIGHT_DOWN,
    IPT_JOYSTICKRIGHT_LEFT,
    IPT_JOYSTICKRIGHT_RIGHT,
    IPT_JOYSTICKLEFT_UP,
    IPT_JOYSTICKLEFT_DOWN,
    IPT_JOYSTICKLEFT_LEFT,
    IPT_JOYSTICKLEFT_RIGHT,

    IPT_BUTTON1 = 15,
    IPT_BUTTON2,
    IPT_BUTTON3,
    IPT_BUTTON4,
    IPT_BUTTON5,
    IPT_BUTTON6,
    IPT_BUTTON7,
    IPT_BUTTON8,
    IPT_BUTTON9,
    IPT_BUTTON10,

    IPT_PADDLE = 26,
    IPT_PADDLE_V,
    IPT_DIAL,
    IPT_DIAL_V,
    IPT_TRACKBALL_X,
    IPT_TRACKBALL_Y,
    IPT_AD_STICK_X,
    IPT_AD_STICK_Y,
    IPT_PEDAL,

    IPT_START1 = 36,
    IPT_START2,
    IPT_START3,
    IPT_START4,
    IPT_COIN1,
    IPT_COIN2,
    IPT_COIN3,
    IPT_COIN4,
    IPT_SERVICE1,
    IPT_SERVICE2,
    IPT_SERVICE3,
    IPT_SERVICE4,
    IPT_SERVICE,

    IPT_TILT = 49,
    IPT_DIPSWITCH_NAME,
    IPT_DIPSWITCH_SETTING,
    IPT_VBLANK,
    IPT_UNKNOWN,
    IPT_EXTENSION,

    // The emulator's own keys. No game uses them, but they are assigned in the same way.
    IPT_UI_CONFIG_MENU = 55,
    IPT_UI_ON_SCREEN_DISPLAY,
    IPT_UI_PAUSE,
    IPT_UI_RESET_GAME,
    IPT_UI_SHOW_GFX,
    IPT_UI_FRAMESKIP_DEC,
    IPT_UI_FRAMESKIP_INC,
    IPT_UI_THROTTLE,
    IPT_UI_SHOW_FPS,
    IPT_UI_SNAPSHOT,
    IPT_UI_TOGGLE_CHEAT,
    IPT_UI_UP,
    IPT_UI_DOWN,
    IPT_UI_LEFT,
    IPT_UI_RIGHT,
    IPT_UI_SELECT,
    IPT_UI_CANCEL,
    IPT_UI_PAN_UP,
    IPT_UI_PAN_DOWN,
    IPT_UI_PAN_LEFT,
    IPT_UI_PAN_RIGHT,
    IPT_UI_SHOW_PROFILER,

    IPT_UI_TOGGLE_DEBUGGER = 78,
    IPT_UI_SAVE_STATE,
    IPT_UI_LOAD_STATE,
    IPT_UI_ADD_CHEAT,
    IPT_UI_DELETE_CHEAT,
    IPT_UI_SAVE_CHEAT,
    IPT_UI_WATCH_VALUE,
};

// The rest of the type word.
constexpr u32 IPF_TYPE_MASK = 0xff;
constexpr u32 IPF_PLAYER_MASK = 0x30000;
constexpr u32 IPF_PLAYER2 = 0x10000;
constexpr u32 IPF_PLAYER3 = 0x20000;
constexpr u32 IPF_PLAYER4 = 0x30000;
constexpr u32 IPF_4WAY = 0x80000;         // the stick cannot reach a diagonal
constexpr u32 IPF_IMPULSE = 0x100000;     // a press lasts as many frames as bits 8-15 say
constexpr u32 IPF_TOGGLE = 0x200000;      // each press flips the bits
constexpr u32 IPF_REVERSE = 0x400000;     // an analog control counts the other way
constexpr u32 IPF_CENTER = 0x800000;      // an analog control springs back to its default
constexpr u32 IPF_RESETCPU = 0x2000000;   // a press resets the first CPU
constexpr u32 IPF_CHEAT = 0x40000000;     // works only while cheats are on
constexpr u32 IPF_INACTIVE = 0x80000000;  // never responds

constexpr int max_players = 4;

constexpr u32 port_base_type(u32 type) {
    return type & IPF_TYPE_MASK;
}

// The player a type word belongs to, counted from 0, and the bits that say so.
constexpr int port_player(u32 type) {
    return static_cast<int>((type & IPF_PLAYER_MASK) >> 16);
}

constexpr u32 port_player_bits(int player) {
    return static_cast<u32>(player) << 16;
}

constexpr bool port_is_analog(u32 type) {
    return port_base_type(type) >= IPT_PADDLE && port_base_type(type) <= IPT_PEDAL;
}

constexpr u32 port_impulse_bits(u8 frames) {
    return IPF_IMPULSE | u32{frames} << 8;
}

constexpr int port_impulse_length(u32 type) {
    return static_cast<int>(type >> 8 & 0xff);
}

// How an analog control feels. It is kept in the type word of the control's extension record.
struct AnalogTuning {
    u8 sensitivity;  // percent
    u8 delta;        // the step per frame while one of its keys is held

    static constexpr AnalogTuning from_type(u32 type) {
        return {static_cast<u8>(type >> 8), static_cast<u8>(type >> 16)};
    }

    constexpr u32 to_type() const { return IPT_EXTENSION | u32{sensitivity} << 8 | u32{delta} << 16; }
};

struct PortDefinition {
    u16 mask = 0;                // the bits of the port that the record controls
    u16 default_value = 0;       // what they read while the control is idle
    u32 type = 0;                // a PortType with IPF_ flags
    std::string_view name = {};  // empty: the type's usual name
};

constexpr u16 active_high = 0x0000;
constexpr u16 active_low = 0xffff;

// Opens the next port.
constexpr PortDefinition port_start() {
    return {0, 0, PORT_START};
}

constexpr PortDefinition port_bit(u16 mask, u16 idle, u32 type, std::string_view name = {}) {
    return {mask, idle, type, name};
}

// Gives the record before it a key and a joystick input of its own (CODE_NONE for neither).
constexpr PortDefinition port_keys(u32 key_code, u32 joystick_code) {
    return {static_cast<u16>(key_code), static_cast<u16>(joystick_code), IPT_EXTENSION};
}

// A DIP switch, followed by one port_dip_setting for each position that the menu offers.
constexpr PortDefinition port_dip_switch(u16 mask, u16 factory_setting, std::string_view name) {
    return {mask, factory_setting, IPT_DIPSWITCH_NAME, name};
}

constexpr PortDefinition port_dip_setting(u16 value, std::string_view name) {
    return {0, value, IPT_DIPSWITCH_SETTING, name};
}

// Follows every record of an analog type.
constexpr PortDefinition port_analog_range(u16 minimum, u16 maximum, AnalogTuning tuning) {
    return {minimum, maximum, tuning.to_type()};
}

}  // namespace qova
