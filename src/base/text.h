// Formatting and taking apart plain text. Letter case is ASCII's, whatever the locale.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace qova {

[[gnu::format(printf, 1, 2)]] std::string string_printf(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string string_vprintf(const char* format, va_list arguments);

constexpr char to_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string to_lower(std::string_view text);
bool equal_ignoring_case(std::string_view a, std::string_view b);

// Without the blanks, tabs and line ends on either side.
std::string_view trim(std::string_view text);

// The non-empty fields of `text`: a run of separators counts as one.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);

}  // namespace qova
