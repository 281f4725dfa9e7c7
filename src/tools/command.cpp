/*
 * Picks the games that a front-end command works on by matching their short names against the
 * command's pattern. wildcard_name_compare expands both texts to one fixed length and compares
 * them character by character. matching_games filters the list with it, and shown_games then drops
 * the hidden clones.
 */
#include "tools/command.h"

#include <algorithm>
#include <iterator>
#include <ostream>

#include "base/progress_line.h"
#include "base/text.h"

namespace qova {
namespace {

constexpr size_t compared_length = 8;

// Exactly the compared length: filled with '?' from a '*' on, else with terminators.
std::string expand_pattern(std::string_view text) {
    std::string expanded = to_lower(text.empty() ? "*" : text.substr(0, compared_length));
    const size_t star = expanded.find('*');
    if (star != expanded.npos) expanded.resize(star);
    expanded.resize(compared_length, star != expanded.npos ? '?' : '\0');
    return expanded;
}

}  // namespace

bool wildcard_name_compare(std::string_view pattern, std::string_view name) {
    const std::string a = expand_pattern(pattern);
    const std::string b = expand_pattern(name);
    for (size_t i = 0; i < compared_length; ++i) {
        if (a[i] != b[i] && a[i] != '?' && b[i] != '?') return false;
        // A '?' also matches the other text's end, and then nothing after it counts.
        if (a[i] == '\0' || b[i] == '\0') break;
    }
    return true;
}

std::vector<const GameRecord*> Command::matching_games() const {
    std::vector<const GameRecord*> matching;
    std::ranges::copy_if(games, std::back_inserter(matching),
                         [&](const GameRecord* game) { return matches(game->short_name); });
    return matching;
}

std::vector<const GameRecord*> Command::shown_games() const {
    std::vector<const GameRecord*> shown = matching_games();
    std::erase_if(shown, [&](const GameRecord* game) { return !shows(*game); });
    return shown;
}

void Command::show_progress(size_t done, size_t total) const {
    // The listing so far goes out before the progress line. `total` must not be 0; the percentage
    // is rounded down, so 37 of 200 shows 18%.
    out.flush();
    show_progress_line(progress, std::to_string(done * 100 / total) + '%');
}

}  // namespace qova
