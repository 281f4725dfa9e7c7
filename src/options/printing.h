// Options as text: their values in ini form, a two-column help, and items for a man page.
#pragma once

#include <iosfwd>
#include <string_view>

#include "options/registry.h"

namespace qova {

// Writes text that rc_parse_stream reads back to the same values; an empty title is left out.
// Fails, with a message, when a string cannot be put on one line between quotes.
[[nodiscard]] bool rc_dump(rc_struct& registry, std::ostream& out, std::string_view title);
[[nodiscard]] bool rc_dump_table(OptionTable table, std::ostream& out, std::string_view title);

void rc_help(rc_struct& registry, std::ostream& out);
void rc_help_table(OptionTable table, std::ostream& out);

void rc_man(rc_struct& registry, std::ostream& out);
void rc_man_table(OptionTable table, std::ostream& out);

// Wraps two texts side by side, to the width that the environment variable COLUMNS gives.
void print_two_columns(std::ostream& out, std::string_view left, std::string_view right);
void print_two_columns_stdout(std::string_view left, std::string_view right);

}  // namespace qova
