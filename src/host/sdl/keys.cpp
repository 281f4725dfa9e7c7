// SDL's key positions as PC scan codes.
#include "host/sdl/keys.h"

#include <SDL.h>

#include <algorithm>

namespace qova {
namespace {

// Pairs PC scan codes with SDL's key positions in one constant table and answers from it in two
// ways. host_keys lists every row with a name, and pc_scan_code looks a row up by its SDL
// position. A key without a row is therefore neither listed nor translated.
struct KeyPosition {
    u8 scan_code;
    SDL_Scancode sdl;
    const char* name = nullptr;  // where SDL has none
};

// The rows stand in rising order of scan code, and host_keys passes that order on without sorting.
// Codes above 0x7f keep apart keys that share their low seven bits: left control is 0x1d, and
// right control, which a PC keyboard sends as 0xe0 0x1d, is 0x1d + 0x80 = 0x9d. An SDL position
// may stand in one row only, because the search stops at the first match and a later row would be
// listed but never reported.
constexpr KeyPosition key_positions[] = {
    {0x01, SDL_SCANCODE_ESCAPE},
    {0x02, SDL_SCANCODE_1},
    {0x03, SDL_SCANCODE_2},
    {0x04, SDL_SCANCODE_3},
    {0x05, SDL_SCANCODE_4},
    {0x06, SDL_SCANCODE_5},
    {0x07, SDL_SCANCODE_6},
    {0x08, SDL_SCANCODE_7},
    {0x09, SDL_SCANCODE_8},
    {0x0a, SDL_SCANCODE_9},
    {0x0b, SDL_SCANCODE_0},
    {0x0c, SDL_SCANCODE_MINUS},
    {0x0d, SDL_SCANCODE_EQUALS},
    {0x0e, SDL_SCANCODE_BACKSPACE},
    {0x0f, SDL_SCANCODE_TAB},
    {0x10, SDL_SCANCODE_Q},
    {0x11, SDL_SCANCODE_W},
    {0x12, SDL_SCANCODE_E},
    {0x13, SDL_SCANCODE_R},
    {0x14, SDL_SCANCODE_T},
    {0x15, SDL_SCANCODE_Y},
    {0x16, SDL_SCANCODE_U},
    {0x17, SDL_SCANCODE_I},
    {0x18, SDL_SCANCODE_O},
    {0x19, SDL_SCANCODE_P},
    {0x1a, SDL_SCANCODE_LEFTBRACKET},
    {0x1b, SDL_SCANCODE_RIGHTBRACKET},
    {0x1c, SDL_SCANCODE_RETURN},
    {0x1d, SDL_SCANCODE_LCTRL},
    {0x1e, SDL_SCANCODE_A},
    {0x1f, SDL_SCANCODE_S},
    {0x20, SDL_SCANCODE_D},
    {0x21, SDL_SCANCODE_F},
    {0x22, SDL_SCANCODE_G},
    {0x23, SDL_SCANCODE_H},
    {0x24, SDL_SCANCODE_J},
    {0x25, SDL_SCANCODE_K},
    {0x26, SDL_SCANCODE_L},
    {0x27, SDL_SCANCODE_SEMICOLON},
    {0x28, SDL_SCANCODE_APOSTROPHE},
    {0x29, SDL_SCANCODE_GRAVE},
    {0x2a, SDL_SCANCODE_LSHIFT},
    {0x2b, SDL_SCANCODE_BACKSLASH},
    {0x2c, SDL_SCANCODE_Z},
    {0x2d, SDL_SCANCODE_X},
    {0x2e, SDL_SCANCODE_C},
    {0x2f, SDL_SCANCODE_V},
    {0x30, SDL_SCANCODE_B},
    {0x31, SDL_SCANCODE_N},
    {0x32, SDL_SCANCODE_M},
    {0x33, SDL_SCANCODE_COMMA},
    {0x34, SDL_SCANCODE_PERIOD},
    {0x35, SDL_SCANCODE_SLASH},
    {0x36, SDL_SCANCODE_RSHIFT},
    {0x37, SDL_SCANCODE_KP_MULTIPLY},
    {0x38, SDL_SCANCODE_LALT},
    {0x39, SDL_SCANCODE_SPACE},
    {0x3a, SDL_SCANCODE_CAPSLOCK},
    {0x3b, SDL_SCANCODE_F1},
    {0x3c, SDL_SCANCODE_F2},
    {0x3d, SDL_SCANCODE_F3},
    {0x3e, SDL_SCANCODE_F4},
    {0x3f, SDL_SCANCODE_F5},
    {0x40, SDL_SCANCODE_F6},
    {0x41, SDL_SCANCODE_F7},
    {0x42, SDL_SCANCODE_F8},
    {0x43, SDL_SCANCODE_F9},
    {0x44, SDL_SCANCODE_F10},
    {0x45, SDL_SCANCODE_NUMLOCKCLEAR},
    {0x46, SDL_SCANCODE_SCROLLLOCK},
    {0x47, SDL_SCANCODE_KP_7},
    {0x48, SDL_SCANCODE_KP_8},
    {0x49, SDL_SCANCODE_KP_9},
    {0x4a, SDL_SCANCODE_KP_MINUS},
    {0x4b, SDL_SCANCODE_KP_4},
    {0x4c, SDL_SCANCODE_KP_5},
    {0x4d, SDL_SCANCODE_KP_6},
    {0x4e, SDL_SCANCODE_KP_PLUS},
    {0x4f, SDL_SCANCODE_KP_1},
    {0x50, SDL_SCANCODE_KP_2},
    {0x51, SDL_SCANCODE_KP_3},
    {0x52, SDL_SCANCODE_KP_0},
    {0x53, SDL_SCANCODE_KP_PERIOD},
    {0x56, SDL_SCANCODE_NONUSBACKSLASH, "Key 102"},
    {0x57, SDL_SCANCODE_F11},
    {0x58, SDL_SCANCODE_F12},
    {0x64, SDL_SCANCODE_F13},
    {0x65, SDL_SCANCODE_F14},
    {0x66, SDL_SCANCODE_F15},
    {0x70, SDL_SCANCODE_INTERNATIONAL2, "Kana"},
    {0x73, SDL_SCANCODE_INTERNATIONAL1, "Ro"},
    {0x79, SDL_SCANCODE_INTERNATIONAL4, "Convert"},
    {0x7b, SDL_SCANCODE_INTERNATIONAL5, "No Convert"},
    {0x7d, SDL_SCANCODE_INTERNATIONAL3, "Yen"},
    {0x8d, SDL_SCANCODE_KP_EQUALS},
    {0x9c, SDL_SCANCODE_KP_ENTER},
    {0x9d, SDL_SCANCODE_RCTRL},
    {0xb5, SDL_SCANCODE_KP_DIVIDE},
    {0xb7, SDL_SCANCODE_PRINTSCREEN},
    {0xb8, SDL_SCANCODE_RALT},
    {0xc5, SDL_SCANCODE_PAUSE},
    {0xc7, SDL_SCANCODE_HOME},
    {0xc8, SDL_SCANCODE_UP},
    {0xc9, SDL_SCANCODE_PAGEUP},
    {0xcb, SDL_SCANCODE_LEFT},
    {0xcd, SDL_SCANCODE_RIGHT},
    {0xcf, SDL_SCANCODE_END},
    {0xd0, SDL_SCANCODE_DOWN},
    {0xd1, SDL_SCANCODE_PAGEDOWN},
    {0xd2, SDL_SCANCODE_INSERT},
    {0xd3, SDL_SCANCODE_DELETE},
    {0xdb, SDL_SCANCODE_LGUI},
    {0xdc, SDL_SCANCODE_RGUI},
    {0xdd, SDL_SCANCODE_APPLICATION},
};

}  // namespace

std::vector<HostKey> host_keys() {
    std::vector<HostKey> keys;
    for (const KeyPosition& key : key_positions) {
        // A name from the table goes before SDL's. SDL answers with an empty string, not null, for
        // a position that it has no name for, so such a row needs a name of its own.
        keys.push_back({key.scan_code, key.name ? key.name : SDL_GetScancodeName(key.sdl)});
    }
    return keys;
}

// Searches the table from the start, comparing only the SDL column. SDL_SCANCODE_RCTRL, for
// example, gives 0x9d. The number need not be a valid SDL position: an unknown or negative one
// matches no row and gives nothing.
std::optional<u8> pc_scan_code(int sdl_scancode) {
    const auto key = std::ranges::find(key_positions, sdl_scancode, &KeyPosition::sdl);
    // The end of the table is no row, so this test has to come before the scan code is read.
    if (key == std::end(key_positions)) return std::nullopt;
    return key->scan_code;
}

}  // namespace qova
