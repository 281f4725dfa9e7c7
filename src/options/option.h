// One option as a row of a table: its names, the variable it fills, its default and its help.
// Each folder that has options offers a function that returns its static table:
//
//     static rc_entry rows[] = {
//         rc_group("Video"),
//         rc_int({"frameskip", "fs"}, settings.frameskip, "0", "frames to skip").range(0, 12),
//         rc_string({"effect"}, settings.effect, "none", "blit effect").on_change(effect_changed),
//     };
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/stdio_file.h"
#include "base/types.h"

namespace qova {

enum OptionType {
    RC_BOOL = 1,
    RC_STRING,
    RC_INT,
    RC_FLOAT,
    RC_SET_INT,  // takes no value: naming the option stores `min`
    RC_GROUP,    // a heading in the help and in ini files
    RC_FILE,     // opens the named file: for reading when `min` is 0, else for writing
    RC_FUNCTION,
    RC_FUNCTION_NO_ARG,
    RC_LINK,  // stands for the rows of another table
};

// A value is stored only when its priority is at least that of the value it replaces.
constexpr int default_priority = 0;
constexpr int ini_file_priority = 1;
constexpr int command_line_priority = 2;

struct rc_entry;

// Runs after a value was stored, defaults included. It prints its own error and returns false to
// refuse the value.
using OptionCallback = bool (*)(const rc_entry& entry, std::string_view value);

struct OptionName {
    std::string_view name = {};
    std::string_view shortname = {};
};

struct LinkedTable {
    rc_entry* rows;
    size_t count;
};

// Rows are made by the functions below, which keep `type` and `dest` in step.
struct rc_entry {
    std::string_view name = {};
    std::string_view shortname = {};
    OptionType type = RC_GROUP;
    std::variant<std::monostate, bool*, int*, float*, std::string*, StdioFile*, LinkedTable> dest = {};
    std::string_view deflt = {};  // empty: no default is applied
    float min = 0;
    float max = 0;  // equal to `min`: no range applies
    OptionCallback func = nullptr;
    std::string_view help = {};
    int priority = default_priority;

    // The same row, limited to the values from `lowest` to `highest`.
    rc_entry range(float lowest, float highest) const;
    // The same row with a callback.
    rc_entry on_change(OptionCallback callback) const;
};

using OptionTable = std::span<rc_entry>;

enum class OptionFileMode { read, write };

rc_entry rc_bool(OptionName name, bool& dest, std::string_view deflt, std::string_view help);
rc_entry rc_int(OptionName name, int& dest, std::string_view deflt, std::string_view help);
rc_entry rc_float(OptionName name, float& dest, std::string_view deflt, std::string_view help);
// A string without a default counts as not set while it is empty.
rc_entry rc_string(OptionName name, std::string& dest, std::string_view deflt, std::string_view help);
rc_entry rc_set_int(OptionName name, int& dest, int value, std::string_view help);
rc_entry rc_file(OptionName name, StdioFile& dest, OptionFileMode mode, std::string_view help);
rc_entry rc_function(OptionName name, OptionCallback func, std::string_view help);
rc_entry rc_function_no_arg(OptionName name, OptionCallback func, std::string_view help);
rc_entry rc_group(std::string_view title);
rc_entry rc_link(OptionTable table);

bool rc_entry_requires_arg(const rc_entry& entry);
// The option's name; a heading's title.
std::string_view rc_entry_get_name(const rc_entry& entry);
int rc_entry_get_priority(const rc_entry& entry);

// Stores a value text in the row's variable and runs its callback. A value of lower priority than
// the stored one is ignored, which counts as success. Errors go to standard error.
[[nodiscard]] bool rc_assign_value(rc_entry& entry, std::string_view value, int priority);

// For a callback that will not have its value: tells the user, and gives false.
bool rc_refuse(const char* what, std::string_view value);

// A ready-made callback for an RC_INT row.
bool rc_verify_power_of_2(const rc_entry& entry, std::string_view value);

}  // namespace qova
