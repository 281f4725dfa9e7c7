// The option registry: links tables of options together, finds an option by name, and reads values
// from the command line and from ini text. Errors go to standard error.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "options/option.h"

namespace qova {

struct rc_struct {
    std::vector<rc_entry> entries;   // one RC_LINK row for each registered table
    std::vector<std::string> words;  // the command-line words that were not options
};

// Applies the table's defaults and adds it to the registry. The table must outlive the registry.
[[nodiscard]] bool rc_register_option(rc_struct& registry, OptionTable table);
[[nodiscard]] bool rc_unregister_option(rc_struct& registry, OptionTable table);

// The options and headings of a table in order, those of its linked tables among them.
std::vector<rc_entry*> rc_rows(OptionTable table);

[[nodiscard]] bool rc_apply_defaults(OptionTable table);
// Empties every string and closes every file that the table's options hold.
void rc_free_values(OptionTable table);
// Frees the values of every registered table, then forgets the tables and the words.
void rc_free(rc_struct& registry);

// The first option with this name or short name, or null.
rc_entry* rc_find_option(OptionTable table, std::string_view name);
rc_entry* rc_get_option(rc_struct& registry, std::string_view name);

// These three report a name that is no option.
[[nodiscard]] bool rc_set_option(rc_struct& registry, std::string_view name, std::string_view value,
                                 int priority);
std::optional<bool> rc_option_requires_arg(rc_struct& registry, std::string_view name);
std::optional<int> rc_get_priority(rc_struct& registry, std::string_view name);

std::span<const std::string> rc_get_arguments(const rc_struct& registry);

// Takes a word that is not an option; false refuses it.
using WordCallback = std::function<bool(std::string_view word)>;

// Reads the words after the first, which names the program, and stops at the first error.
[[nodiscard]] bool rc_parse_commadline(rc_struct& registry, std::span<const char* const> words, int priority,
                                       const WordCallback& on_word = {});

enum class OnBadLine { stop, ignore };

// The characters of an ini line that are read as one: the rest of a longer line is read as the next.
constexpr size_t longest_ini_line = 511;

// Reads ini text: an option and its value on each line. `file_name` is for the messages.
bool rc_parse_stream(rc_struct& registry, std::istream& text, std::string_view file_name, int priority,
                     OnBadLine on_bad_line);

// The processor time that the program has used, in microseconds, or -1 where the C library cannot
// tell.
long long rc_processor_time_us();

}  // namespace qova
