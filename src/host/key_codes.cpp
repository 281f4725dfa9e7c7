// Ties scan codes to standard codes.
#include "host/key_codes.h"

#include <algorithm>

#include "input/codes.h"

namespace qova {
namespace {

// One row for each known key. The scan code is what entry_for searches by, and the other fields
// supply the rest of the key's entry. `character` stays 0 for keys that have none in the table,
// such as Shift or F1.
struct KeyTranslation {
    InputCode standard_code;
    u8 scan_code;
    u8 virtual_key;
    u8 character = 0;
};

// Scan codes must be unique, since the search stops at the first match. Virtual keys need not be:
// both Shift keys have 0x10, and Enter and the keypad's Enter share 0x0d. Keys that the PC
// keyboard marks with an extended prefix have bit 7 set, which keeps 0x1c for Enter apart from
// 0x9c for the keypad's. The rows with CODE_OTHER matter as well: they have no standard code, so
// the virtual key given here is part of the code that settings files store.
constexpr KeyTranslation key_translation_table[] = {
    {KEY_ESC, 0x01, 0x1b, 0x1b},
    {KEY_1, 0x02, 0x31, '1'},
    {KEY_2, 0x03, 0x32, '2'},
    {KEY_3, 0x04, 0x33, '3'},
    {KEY_4, 0x05, 0x34, '4'},
    {KEY_5, 0x06, 0x35, '5'},
    {KEY_6, 0x07, 0x36, '6'},
    {KEY_7, 0x08, 0x37, '7'},
    {KEY_8, 0x09, 0x38, '8'},
    {KEY_9, 0x0a, 0x39, '9'},
    {KEY_0, 0x0b, 0x30, '0'},
    {KEY_MINUS, 0x0c, 0xbd, '-'},
    {KEY_EQUALS, 0x0d, 0xbb, '='},
    {KEY_BACKSPACE, 0x0e, 0x08, '\b'},
    {KEY_TAB, 0x0f, 0x09, '\t'},
    {KEY_Q, 0x10, 0x51, 'Q'},
    {KEY_W, 0x11, 0x57, 'W'},
    {KEY_E, 0x12, 0x45, 'E'},
    {KEY_R, 0x13, 0x52, 'R'},
    {KEY_T, 0x14, 0x54, 'T'},
    {KEY_Y, 0x15, 0x59, 'Y'},
    {KEY_U, 0x16, 0x55, 'U'},
    {KEY_I, 0x17, 0x49, 'I'},
    {KEY_O, 0x18, 0x4f, 'O'},
    {KEY_P, 0x19, 0x50, 'P'},
    {KEY_OPEN_BRACKET, 0x1a, 0xdb, '['},
    {KEY_CLOSE_BRACKET, 0x1b, 0xdd, ']'},
    {KEY_ENTER, 0x1c, 0x0d, '\r'},
    {KEY_LEFT_CONTROL, 0x1d, 0x11},
    {KEY_A, 0x1e, 0x41, 'A'},
    {KEY_S, 0x1f, 0x53, 'S'},
    {KEY_D, 0x20, 0x44, 'D'},
    {KEY_F, 0x21, 0x46, 'F'},
    {KEY_G, 0x22, 0x47, 'G'},
    {KEY_H, 0x23, 0x48, 'H'},
    {KEY_J, 0x24, 0x4a, 'J'},
    {KEY_K, 0x25, 0x4b, 'K'},
    {KEY_L, 0x26, 0x4c, 'L'},
    {KEY_SEMICOLON, 0x27, 0xba, ';'},
    {KEY_QUOTE, 0x28, 0xde, '\''},
    {KEY_GRAVE, 0x29, 0xc0, '`'},
    {KEY_LEFT_SHIFT, 0x2a, 0x10},
    {KEY_BACKSLASH, 0x2b, 0xdc, '\\'},
    {KEY_Z, 0x2c, 0x5a, 'Z'},
    {KEY_X, 0x2d, 0x58, 'X'},
    {KEY_C, 0x2e, 0x43, 'C'},
    {KEY_V, 0x2f, 0x56, 'V'},
    {KEY_B, 0x30, 0x42, 'B'},
    {KEY_N, 0x31, 0x4e, 'N'},
    {KEY_M, 0x32, 0x4d, 'M'},
    {KEY_COMMA, 0x33, 0xbc, ','},
    {KEY_PERIOD, 0x34, 0xbe, '.'},
    {KEY_SLASH, 0x35, 0xbf, '/'},
    {KEY_RIGHT_SHIFT, 0x36, 0x10},
    {KEY_PAD_ASTERISK, 0x37, 0x6a, '*'},
    {KEY_LEFT_ALT, 0x38, 0x12},
    {KEY_SPACE, 0x39, 0x20, ' '},
    {KEY_CAPS_LOCK, 0x3a, 0x14},
    {KEY_F1, 0x3b, 0x70},
    {KEY_F2, 0x3c, 0x71},
    {KEY_F3, 0x3d, 0x72},
    {KEY_F4, 0x3e, 0x73},
    {KEY_F5, 0x3f, 0x74},
    {KEY_F6, 0x40, 0x75},
    {KEY_F7, 0x41, 0x76},
    {KEY_F8, 0x42, 0x77},
    {KEY_F9, 0x43, 0x78},
    {KEY_F10, 0x44, 0x79},
    {KEY_NUM_LOCK, 0x45, 0x90},
    {KEY_SCROLL_LOCK, 0x46, 0x91},
    {KEY_PAD_7, 0x47, 0x67},
    {KEY_PAD_8, 0x48, 0x68},
    {KEY_PAD_9, 0x49, 0x69},
    {KEY_PAD_MINUS, 0x4a, 0x6d},
    {KEY_PAD_4, 0x4b, 0x64},
    {KEY_PAD_5, 0x4c, 0x65},
    {KEY_PAD_6, 0x4d, 0x66},
    {KEY_PAD_PLUS, 0x4e, 0x6b},
    {KEY_PAD_1, 0x4f, 0x61},
    {KEY_PAD_2, 0x50, 0x62},
    {KEY_PAD_3, 0x51, 0x63},
    {KEY_PAD_0, 0x52, 0x60},
    {KEY_PAD_PERIOD, 0x53, 0x6e},
    {KEY_F11, 0x57, 0x7a},
    {KEY_F12, 0x58, 0x7b},
    {CODE_OTHER, 0x64, 0x7c},  // F13
    {CODE_OTHER, 0x65, 0x7d},  // F14
    {CODE_OTHER, 0x66, 0x7e},  // F15
    {KEY_PAD_ENTER, 0x9c, 0x0d},
    {KEY_RIGHT_CONTROL, 0x9d, 0x11},
    {KEY_PAD_SLASH, 0xb5, 0x6f},
    {KEY_PRINT_SCREEN, 0xb7, 0x00},
    {KEY_RIGHT_ALT, 0xb8, 0x12},
    {KEY_HOME, 0xc7, 0x24},
    {KEY_UP, 0xc8, 0x26},
    {KEY_PAGE_UP, 0xc9, 0x21},
    {KEY_LEFT, 0xcb, 0x25},
    {KEY_RIGHT, 0xcd, 0x27},
    {KEY_END, 0xcf, 0x23},
    {KEY_DOWN, 0xd0, 0x28},
    {KEY_PAGE_DOWN, 0xd1, 0x22},
    {KEY_INSERT, 0xd2, 0x2d},
    {KEY_DELETE, 0xd3, 0x2e},
    {KEY_LEFT_WIN, 0xdb, 0x5b},
    {KEY_RIGHT_WIN, 0xdc, 0x5c},
    {KEY_MENU, 0xdd, 0x5d},
};

OsCodeEntry entry_for(const HostKey& key) {
    const auto row = std::ranges::find(key_translation_table, key.scan_code, &KeyTranslation::scan_code);
    // A key without a row is still offered, with its bare scan code as OS code. Giving it a row
    // later would change that code if the row has a virtual key or a character, and settings saved
    // with the old one would no longer be equal to it.
    if (row == std::end(key_translation_table)) return {std::string(key.name), key.scan_code, CODE_OTHER};

    // The A key gives 0x1e | 0x41 << 8 | 0x41 << 16 = 0x41411e, and F13, which has no character,
    // gives 0x7c64. scan_code_of gets the scan code back from the low byte alone.
    const u32 os_code = row->scan_code | row->virtual_key << 8 | row->character << 16;
    return {std::string(key.name), os_code, row->standard_code};
}

}  // namespace

std::vector<OsCodeEntry> build_key_list(std::span<const HostKey> keys) {
    std::vector<OsCodeEntry> list;
    // The host's keys decide the length and order of the list, so a table row for a key the host
    // does not report yields no entry.
    for (const HostKey& key : keys) list.push_back(entry_for(key));
    return list;
}

}  // namespace qova
