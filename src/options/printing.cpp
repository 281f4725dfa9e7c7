/*
 * Renders option tables as ini text, help and man page items. Each form walks the rows that
 * rc_rows gathers, so the rows of linked tables come out in place, under their headings. The ini
 * form reads current values through `dest` and has to match what the registry's parser accepts;
 * the other two use only names, types and help texts.
 */
#include "options/printing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <ostream>

#include "base/text.h"

namespace qova {
namespace {

bool contains_any(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

// Ini text has no escapes, so a value that needs quotes must leave one kind of them free.
std::optional<std::string> quote_for_ini(const std::string& value) {
    // The reader ends a line at either character, even between quotes.
    if (contains_any(value, "\r\n")) return std::nullopt;
    // An empty value needs quotes because the reader takes a bare nothing as a missing value. A
    // quote mark matters only in front: it's goes bare, while say "hi" becomes 'say "hi"'.
    const bool bare =
        !value.empty() && !contains_any(value, " \t") && !contains_any(value.substr(0, 1), "\"'");
    if (bare) return value;
    if (!contains_any(value, "\"")) return '"' + value + '"';
    if (!contains_any(value, "'")) return '\'' + value + '\'';
    return std::nullopt;
}

bool dump_string(const rc_entry& entry, std::ostream& out) {
    const std::string name(entry.name);
    const std::string& value = *std::get<std::string*>(entry.dest);
    // Written as a comment, which the reader skips. An empty string that has a default is written
    // as "" instead, or the default would stand after reading back.
    if (value.empty() && entry.deflt.empty()) {
        out << string_printf("# %-19s   <NULL> (not set)\n", name.c_str());
        return true;
    }
    const std::optional<std::string> text = quote_for_ini(value);
    const std::string line = text ? string_printf("%-21s   %s", name.c_str(), text->c_str()) : "";
    // The reader cuts longer lines into pieces and would take the tail for a line of its own.
    if (!text || line.size() > longest_ini_line) {
        std::fprintf(stderr, "error: the value of %s cannot be written to an ini file\n", name.c_str());
        return false;
    }
    out << line << '\n';
    return true;
}

bool dump_row(const rc_entry& entry, std::ostream& out) {
    const std::string name(entry.name);
    switch (entry.type) {
    case RC_GROUP: out << "\n### " << name << " ###\n"; return true;
    case RC_BOOL:
        out << string_printf("%-21s   %d\n", name.c_str(), *std::get<bool*>(entry.dest));
        return true;
    case RC_INT: out << string_printf("%-21s   %d\n", name.c_str(), *std::get<int*>(entry.dest)); return true;
    case RC_FLOAT:
        out << string_printf("%-21s   %f\n", name.c_str(), *std::get<float*>(entry.dest));
        return true;
    case RC_STRING: return dump_string(entry, out);
    default: return true;
    }
}

// The help names an option in at most this many characters, however long its names are.
constexpr size_t longest_usage = 511;

// What the help calls the option's value; empty when the command line gives it none.
std::string argument_name(OptionType type) {
    switch (type) {
    case RC_STRING: return "string";
    case RC_INT: return "int";
    case RC_FLOAT: return "float";
    case RC_FILE: return "filename";
    case RC_FUNCTION: return "arg";
    // RC_BOOL ends up here: on the command line its value lies in the name, as -name or -noname.
    default: return {};
    }
}

// A bool named sound, short s, gives "[no]sound / -[no]s" for the help, which puts the first dash
// in front itself.
std::string option_names(const rc_entry& entry, std::string_view separator) {
    const std::string_view negation = entry.type == RC_BOOL ? "[no]" : "";
    std::string names = std::string(negation).append(entry.name);
    if (!entry.shortname.empty()) names.append(separator).append(negation).append(entry.shortname);
    return names;
}

std::string_view help_text(const rc_entry& entry) {
    return entry.help.empty() ? "no help available" : entry.help;
}

size_t terminal_width() {
    constexpr long usual_width = 80;
    // At 6 the columns get 2 and 3 characters. One less would leave the left column no room beside
    // its gap, and print_two_columns would never finish.
    constexpr long least_width = 6;
    constexpr long greatest_width = 10000;
    const char* columns = std::getenv("COLUMNS");
    const long width = columns ? std::strtol(columns, nullptr, 10) : usual_width;
    return static_cast<size_t>(std::clamp(width, least_width, greatest_width));
}

// Prints the next line of a column, broken at a blank where there is one, and takes it off `text`.
void print_column_line(std::ostream& out, std::string_view& text, size_t width) {
    constexpr std::string_view breaks = " \n";
    const size_t room = width - 1;
    size_t length = std::min({room, text.size(), text.find('\n')});
    if (length < text.size()) {
        // The search includes the character just past the room, so a word that fills it exactly is
        // kept: with room 5, "hello world" gives "hello".
        length = text.find_last_of(breaks, length);
        // A word wider than the column is cut.
        if (length == 0 || length == std::string_view::npos) length = std::min(room, text.size());
    }
    out << text.substr(0, length) << std::string(width - length, ' ');
    // Drops the blanks and line feeds at the break, so the next line starts with a word and empty
    // lines inside the text vanish.
    text.remove_prefix(std::min(text.find_first_not_of(breaks, length), text.size()));
}

}  // namespace

bool rc_dump(rc_struct& registry, std::ostream& out, std::string_view title) {
    return rc_dump_table(registry.entries, out, title);
}

bool rc_dump_table(OptionTable table, std::ostream& out, std::string_view title) {
    if (!title.empty()) out << "### " << title << " ###\n";
    for (const rc_entry* entry : rc_rows(table)) {
        // Rows before the failing one are already in `out`.
        if (!dump_row(*entry, out)) return false;
    }
    if (!title.empty()) out << '\n';
    return true;
}

void rc_help(rc_struct& registry, std::ostream& out) {
    rc_help_table(registry.entries, out);
}

void rc_help_table(OptionTable table, std::ostream& out) {
    for (const rc_entry* entry : rc_rows(table)) {
        if (entry->type == RC_GROUP) {
            out << "\n*** " << entry->name << " ***\n";
            continue;
        }
        std::string usage = '-' + option_names(*entry, " / -");
        const std::string argument = argument_name(entry->type);
        if (!argument.empty()) usage += " <" + argument + '>';
        usage.resize(std::min(usage.size(), longest_usage));
        print_two_columns(out, usage, help_text(*entry));
    }
}

void rc_man(rc_struct& registry, std::ostream& out) {
    rc_man_table(registry.entries, out);
}

// Emits mdoc list items only; the list around them has to come from elsewhere.
void rc_man_table(OptionTable table, std::ostream& out) {
    for (const rc_entry* entry : rc_rows(table)) {
        if (entry->type == RC_GROUP) {
            out << ".It \\fB*** " << entry->name << " ***\\fR\n";
            continue;
        }
        out << ".It Fl " << option_names(*entry, " , ");
        const std::string argument = argument_name(entry->type);
        if (!argument.empty()) out << " Ar " << argument;
        out << '\n' << help_text(*entry) << '\n';
    }
}

void print_two_columns(std::ostream& out, std::string_view left, std::string_view right) {
    // One column of the terminal stays free. At 80 the total is 79, of which 79 * 2 / 5 = 31 go to
    // the left and 48 to the right.
    const size_t total = terminal_width() - 1;
    const size_t left_width = total * 2 / 5;
    // Runs at least once, so two empty texts still give a line. The side that ends first is padded
    // with blanks.
    do {
        print_column_line(out, left, left_width);
        print_column_line(out, right, total - left_width);
        out << '\n';
    } while (!left.empty() || !right.empty());
}

void print_two_columns_stdout(std::string_view left, std::string_view right) {
    print_two_columns(std::cout, left, right);
}

}  // namespace qova
