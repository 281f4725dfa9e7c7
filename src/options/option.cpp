/*
 * Builds the rows of option tables and turns value texts into typed variables. A row holds a
 * pointer to its variable and views of its texts, so all of these must outlive it. Values arrive
 * through rc_assign_value, which weighs the priority, has store_value convert and store the text,
 * runs the callback, and only then records the new priority.
 */
#include "options/option.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace qova {
namespace {

rc_entry make_row(OptionName name, OptionType type, decltype(rc_entry::dest) dest, std::string_view deflt,
                  std::string_view help) {
    return {.name = name.name,
            .shortname = name.shortname,
            .type = type,
            .dest = dest,
            .deflt = deflt,
            .help = help};
}

bool refuse_value(const rc_entry& entry, const std::string& value) {
    std::fprintf(stderr, "error invalid value for %s: %s\n", std::string(entry.name).c_str(), value.c_str());
    return false;
}

// Both ends belong to the range: with range(0, 12), 12 passes and 13 does not.
bool in_range(const rc_entry& entry, double value) {
    return entry.min == entry.max || (value >= entry.min && value <= entry.max);
}

// `end` is where the conversion stopped. Comparing it with the full size refuses "12x", and also a
// text with a zero byte inside, where the conversion stops early.
bool consumed_whole(const std::string& text, const char* end) {
    return !text.empty() && end == text.data() + text.size();
}

// Integers are written as in C: 0x starts a hexadecimal number and 0 an octal one.
std::optional<int> parse_int(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    // A number too large for long long comes back clamped to its limits, which fail the int bounds
    // too. "0x10" gives 16; "08" is refused, as octal reading stops before the 8.
    if (!consumed_whole(text, end) || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> parse_float(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Overflow comes back as infinity, so this test refuses it along with "inf" and "nan".
    if (!consumed_whole(text, end) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// `Destination` must be the type that the row's `dest` points to, or std::get throws. For a bool,
// any number but 0 becomes true.
template <class Destination, class Number>
bool store_number(const rc_entry& entry, const std::string& text, std::optional<Number> number) {
    if (!number || !in_range(entry, *number)) return refuse_value(entry, text);
    *std::get<Destination*>(entry.dest) = static_cast<Destination>(*number);
    return true;
}

// As a path, a text would end at its first zero byte and name another file.
bool store_string(const rc_entry& entry, const std::string& text) {
    if (text.find('\0') != text.npos) return refuse_value(entry, text);
    *std::get<std::string*>(entry.dest) = text;
    return true;
}

bool store_file(const rc_entry& entry, const std::string& path) {
    // Opened into a local first, so a failed open leaves the row's earlier file in place.
    StdioFile file(std::fopen(path.c_str(), entry.min == 0 ? "r" : "w"));
    if (!file) {
        std::fprintf(stderr, "error: couldn't open file: %s\n", path.c_str());
        return false;
    }
    *std::get<StdioFile*>(entry.dest) = std::move(file);
    return true;
}

bool store_value(const rc_entry& entry, const std::string& text) {
    switch (entry.type) {
    case RC_BOOL: return store_number<bool>(entry, text, parse_int(text));
    case RC_INT: return store_number<int>(entry, text, parse_int(text));
    case RC_FLOAT: return store_number<float>(entry, text, parse_float(text));
    case RC_STRING: return store_string(entry, text);
    case RC_SET_INT: *std::get<int*>(entry.dest) = static_cast<int>(entry.min); return true;
    case RC_FILE: return store_file(entry, text);
    case RC_FUNCTION:
    case RC_FUNCTION_NO_ARG: return true;
    case RC_GROUP:
    case RC_LINK: break;
    }
    std::fprintf(stderr, "error: unknown option type: %d, this should not happen!\n", entry.type);
    return false;
}

}  // namespace

// Works on a copy, so calls can be chained in a table's initializer. RC_SET_INT and RC_FILE rows
// keep their value or mode in `min`, which a range would overwrite.
rc_entry rc_entry::range(float lowest, float highest) const {
    rc_entry row = *this;
    row.min = lowest;
    row.max = highest;
    return row;
}

rc_entry rc_entry::on_change(OptionCallback callback) const {
    rc_entry row = *this;
    row.func = callback;
    return row;
}

rc_entry rc_bool(OptionName name, bool& dest, std::string_view deflt, std::string_view help) {
    return make_row(name, RC_BOOL, &dest, deflt, help);
}

rc_entry rc_int(OptionName name, int& dest, std::string_view deflt, std::string_view help) {
    return make_row(name, RC_INT, &dest, deflt, help);
}

rc_entry rc_float(OptionName name, float& dest, std::string_view deflt, std::string_view help) {
    return make_row(name, RC_FLOAT, &dest, deflt, help);
}

rc_entry rc_string(OptionName name, std::string& dest, std::string_view deflt, std::string_view help) {
    return make_row(name, RC_STRING, &dest, deflt, help);
}

rc_entry rc_set_int(OptionName name, int& dest, int value, std::string_view help) {
    rc_entry row = make_row(name, RC_SET_INT, &dest, {}, help);
    row.min = static_cast<float>(value);
    return row;
}

rc_entry rc_file(OptionName name, StdioFile& dest, OptionFileMode mode, std::string_view help) {
    rc_entry row = make_row(name, RC_FILE, &dest, {}, help);
    row.min = mode == OptionFileMode::read ? 0 : 1;
    return row;
}

rc_entry rc_function(OptionName name, OptionCallback func, std::string_view help) {
    return make_row(name, RC_FUNCTION, {}, {}, help).on_change(func);
}

rc_entry rc_function_no_arg(OptionName name, OptionCallback func, std::string_view help) {
    return make_row(name, RC_FUNCTION_NO_ARG, {}, {}, help).on_change(func);
}

rc_entry rc_group(std::string_view title) {
    return make_row({title}, RC_GROUP, {}, {}, {});
}

// Refers to the rows without copying them, so a value or priority set through the link shows in
// the table itself.
rc_entry rc_link(OptionTable table) {
    return make_row({}, RC_LINK, LinkedTable{table.data(), table.size()}, {}, {});
}

// RC_BOOL counts because an ini line must spell out its number; take_option handles that type
// before it asks here.
bool rc_entry_requires_arg(const rc_entry& entry) {
    return entry.type == RC_BOOL || entry.type == RC_STRING || entry.type == RC_INT ||
           entry.type == RC_FLOAT || entry.type == RC_FILE || entry.type == RC_FUNCTION;
}

std::string_view rc_entry_get_name(const rc_entry& entry) {
    return entry.name;
}

int rc_entry_get_priority(const rc_entry& entry) {
    return entry.priority;
}

bool rc_assign_value(rc_entry& entry, std::string_view value, int priority) {
    // Succeeds without reading the text, so a bad value of lower priority goes unreported. An
    // equal priority gets through: of two ini lines for one option, the later wins.
    if (priority < entry.priority) return true;
    if (!store_value(entry, std::string(value))) return false;
    // Must follow the store, since callbacks such as rc_verify_power_of_2 read the variable and
    // not the text.
    if (entry.func && !entry.func(entry, value)) return false;
    entry.priority = priority;
    return true;
}

bool rc_refuse(const char* what, std::string_view value) {
    std::fprintf(stderr, "error: invalid value for %s: %s\n", what, std::string(value).c_str());
    return false;
}

bool rc_verify_power_of_2(const rc_entry& entry, std::string_view value) {
    const auto number = static_cast<unsigned>(*std::get<int*>(entry.dest));
    // 64 has one bit set and passes; 48 has two and 0 has none, so both are refused.
    return std::has_single_bit(number) || refuse_value(entry, std::string(value));
}

}  // namespace qova
