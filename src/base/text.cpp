/*
 * Builds strings from printf formats, and compares, trims and splits text. Trimming and splitting
 * return views into the caller's text, which must outlive them.
 */
#include "base/text.h"

#include <algorithm>
#include <cstdio>

namespace qova {

std::string string_printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = string_vprintf(format, arguments);
    va_end(arguments);
    return text;
}

// Formats twice: once to learn the length, then into a string of that size. The first pass uses up
// its argument list, hence the copy. A format error gives a negative length, and so an empty
// string.
std::string string_vprintf(const char* format, va_list arguments) {
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    std::string text(std::max(length, 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string to_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = to_lower(c);
    return lower;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return to_lower(x) == to_lower(y); });
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> fields;
    // With " ," as separators, " a,,b" gives "a" and "b". After the last field `end` is npos,
    // which makes the next search fail and ends the loop.
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        const size_t end = text.find_first_of(separators, start);
        fields.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return fields;
}

}  // namespace qova
