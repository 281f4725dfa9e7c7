// The table of input codes. A code is an index into it.
#include "input/code_table.h"

#include <algorithm>
#include <span>
#include <vector>

#include "input/key_repeat.h"
#include "osd/input.h"

namespace qova {
namespace {

// Far more than any host offers, and far below the special codes. Only a damaged settings file
// can fill the table.
constexpr size_t max_codes = 2048;

// A saved code keeps its kind in the top four bits and its value in the other 28, so a host code
// survives saving only if it fits in 28 bits.
constexpr u32 saved_kind_mask = 0xf0000000;
constexpr u32 saved_as_index = 0x10000000;
constexpr u32 saved_as_os_key = 0x20000000;
constexpr u32 saved_as_os_joy = 0x30000000;

constexpr std::string_view unknown_name = "n/a";

// The consumed mark is shared by every kind of poll: a press taken by one of them is hidden from
// input_code_pressed_unconsumed until the code has been seen up.
struct InputCodeEntry {
    InputDevice type;
    std::optional<u32> oscode;  // nothing for a standard code that this host lacks
    bool memory = false;        // the press has been consumed
};

// Standard codes fill the first places in numeric order and run-time codes are appended behind
// them. Entries are not removed singly, since that would shift the codes after them.
std::vector<InputCodeEntry> input_code_table;
KeyRepeater repeater;

std::span<const OsCodeEntry> os_list(InputDevice device) {
    return device == InputDevice::keyboard ? osd_input_get_key_list() : osd_input_get_joy_list();
}

// The result points into the host's own list and is null when no row matches.
template <class Predicate>
const OsCodeEntry* find_os_row(InputDevice device, Predicate matches) {
    const auto list = os_list(device);
    const auto row = std::ranges::find_if(list, matches);
    return row == list.end() ? nullptr : &*row;
}

InputCode input_code_count() {
    return static_cast<InputCode>(input_code_table.size());
}

InputCode find_or_append(u32 os_code, InputDevice device) {
    const InputCode known = input_code_find(os_code, device);
    // An input that already has a code keeps it, even when the table is full. For a new input in a
    // full table, `known` is CODE_NONE, which is the answer wanted.
    if (known != CODE_NONE || input_code_table.size() >= max_codes) return known;
    input_code_table.push_back({device, os_code});
    return input_code_count() - 1;
}

bool input_code_os_pressed(const InputCodeEntry& entry) {
    if (!entry.oscode) return false;
    return entry.type == InputDevice::keyboard ? osd_input_key_pressed(*entry.oscode)
                                               : osd_input_joy_pressed(*entry.oscode);
}

}  // namespace

void code_init() {
    // Codes are positions, so building must start from an empty table even if the last one was
    // never closed.
    input_code_close();
    for (InputCode code = 0; code < standard_code_count; ++code) {
        const InputDevice device = code < JOY1_LEFT ? InputDevice::keyboard : InputDevice::joystick;
        const OsCodeEntry* row =
            find_os_row(device, [code](const OsCodeEntry& entry) { return entry.standard_code == code; });
        // A standard code that the host lacks still takes its place. Without the empty entry, a
        // host with no KEY_MENU would push JOY1_LEFT from 105 down to 104.
        input_code_table.push_back({device, row ? std::optional(row->os_code) : std::nullopt});
    }
}

void input_code_close() {
    input_code_table.clear();
}

InputCode input_code_find(u32 os_code, InputDevice device) {
    // Run-time codes are searched in the table and standard ones through the host's list, where
    // several rows may lead to the same standard code. A listed input marked CODE_OTHER yields
    // CODE_NONE until it has been added.
    for (InputCode code = standard_code_count; code < input_code_count(); ++code) {
        const InputCodeEntry& entry = input_code_table[code];
        if (entry.type == device && entry.oscode == os_code) return code;
    }
    const OsCodeEntry* row =
        find_os_row(device, [os_code](const OsCodeEntry& entry) { return entry.os_code == os_code; });
    return row && row->standard_code != CODE_OTHER ? row->standard_code : CODE_NONE;
}

InputCode input_code_for_os_key(u32 os_code) {
    return find_or_append(os_code, InputDevice::keyboard);
}

InputCode input_code_for_os_joy(u32 os_code) {
    return find_or_append(os_code, InputDevice::joystick);
}

void input_code_add_unlisted() {
    for (const InputDevice device : {InputDevice::keyboard, InputDevice::joystick}) {
        for (const OsCodeEntry& row : os_list(device)) {
            if (row.standard_code == CODE_OTHER) find_or_append(row.os_code, device);
        }
    }
}

u32 input_code_to_saved(InputCode code) {
    // Special codes lie beyond the table and are kept by number like the standard ones: KEY_B
    // becomes 0x10000001 and CODE_NONE 0x10008000. What gets past this line is a run-time code,
    // which was appended with a host code, so the optional below is never empty.
    if (is_standard_code(code) || code >= input_code_count()) return code | saved_as_index;
    const InputCodeEntry& entry = input_code_table[code];
    return *entry.oscode | (entry.type == InputDevice::keyboard ? saved_as_os_key : saved_as_os_joy);
}

// Reading can add entries to the table: 0x20000041 gives host key 0x41 a code if it has none. A
// kind that is not known, zero included, becomes CODE_NONE.
InputCode input_code_from_saved(u32 saved) {
    const u32 value = saved & ~saved_kind_mask;
    switch (saved & saved_kind_mask) {
    case saved_as_index: return value;
    case saved_as_os_key: return input_code_for_os_key(value);
    case saved_as_os_joy: return input_code_for_os_joy(value);
    default: return CODE_NONE;
    }
}

bool input_code_pressed(InputCode code) {
    return code < input_code_count() && input_code_os_pressed(input_code_table[code]);
}

bool input_code_pressed_once(InputCode code) {
    // The range check must stay first, since the second operand indexes the table.
    return code < input_code_count() &&
           newly_pressed(input_code_pressed(code), input_code_table[code].memory);
}

bool input_code_pressed_repeat(InputCode code, int speed) {
    return code < input_code_count() &&
           repeater.poll(input_code_pressed(code), input_code_table[code].memory, speed);
}

bool input_code_pressed_unconsumed(InputCode code) {
    if (code >= input_code_count()) return false;
    InputCodeEntry& entry = input_code_table[code];
    // Looking does not consume, so several sequences can see the same press. Only finding the code
    // up clears the mark.
    if (input_code_os_pressed(entry)) return !entry.memory;
    entry.memory = false;
    return false;
}

void input_code_consume_all() {
    // Otherwise a held input that has no code yet would turn up later as a fresh press.
    input_code_add_unlisted();
    // Codes that are up are marked too. The next input_code_pressed_unconsumed that finds them up
    // clears the mark.
    for (InputCodeEntry& entry : input_code_table) entry.memory = true;
}

InputCode input_code_read_async() {
    input_code_add_unlisted();
    for (InputCode code = 0; code < input_code_count(); ++code) {
        // The lowest code wins when several go down together. The loop stops there, so the other
        // presses are left for later calls.
        if (input_code_pressed_once(code)) return code;
    }
    return CODE_NONE;
}

std::optional<int> input_code_read_hex() {
    constexpr int decimal_digits = 10;
    for (int digit = 0; digit <= 0xf; ++digit) {
        // Digit 12 is KEY_A + 2, which is KEY_C. The digits of the number pad are not looked at.
        const InputCode key = digit < decimal_digits ? KEY_0 + digit : KEY_A + (digit - decimal_digits);
        if (input_code_pressed_once(key)) return digit;
    }
    return std::nullopt;
}

std::string_view input_code_os_name(InputCode code) {
    if (code >= input_code_count()) return unknown_name;
    const InputCodeEntry& entry = input_code_table[code];
    // An entry without a host code equals no listed row and so ends up as "n/a".
    const OsCodeEntry* row =
        find_os_row(entry.type, [&](const OsCodeEntry& listed) { return listed.os_code == entry.oscode; });
    return row ? std::string_view(row->name) : unknown_name;
}

std::string_view input_code_name(InputCode code) {
    switch (code) {
    case CODE_NONE: return "None";
    case CODE_NOT: return "not";
    case CODE_OR: return "or";
    default: return input_code_os_name(code);
    }
}

}  // namespace qova
