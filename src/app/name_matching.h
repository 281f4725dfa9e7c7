// Suggestions for a game name that was mistyped.
#pragma once

#include <iosfwd>
#include <string_view>

namespace qova {

// Each run of the candidate's characters that the typed text skips costs 1, and so does each typed character
// that the candidate cannot supply. Case does not matter.
int fuzzy_mismatch_count(std::string_view typed, std::string_view candidate);

// The ten games whose names or titles come closest, the best first.
void print_approximate_matches(std::ostream& out, std::string_view typed);

}  // namespace qova
