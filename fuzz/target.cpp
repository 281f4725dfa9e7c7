/*
 * Lists the targets and holds what they share. with_target silences standard input, enters a
 * temporary directory, starts a board if the target asks for one, and calls the body within all
 * that. join_parts builds a seed with the marker that take_part later searches for, so both depend
 * on the same one.
 */
#include "target.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

namespace qova {
namespace {

constexpr std::string_view part_marker = "\n<part>\n";

constexpr const FuzzTarget* all_targets[] = {
    &cartridge_target,
    &cartridge_raster_target,
    &cartridge_polled_target,
    &cheat_target,
    &hiscore_target,
    &history_target,
    &ini_target,
    &input_log_target,
    &language_target,
    &png_target,
    &rom_set_target,
    &settings_target,
    &start_target,
    &state_target,
    &wav_target,
    &zip_target,
};

}  // namespace

std::span<const FuzzTarget* const> fuzz_targets() {
    return all_targets;
}

void with_target(const FuzzTarget& target, const std::function<void()>& body) {
    // A ROM warning and the start of a playback both wait for a key.
    require(std::freopen("/dev/null", "r", stdin), "standard input can be closed");
    const TempDirectory directory;
    if (target.board) {
        require(with_board(*target.board, body), "the game starts");
    } else {
        body();
    }
}

Bytes join_parts(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        // Addresses are compared, as two parts may hold equal bytes. Parts a and b give a, marker,
        // b.
        if (&part != parts.begin()) std::ranges::copy(part_marker, std::back_inserter(joined));
        std::ranges::copy(part, std::back_inserter(joined));
    }
    return joined;
}

Input take_part(Input& rest) {
    // Without a marker the search gives an empty range at the end: the part is all that is left,
    // and later calls give empty parts. The result is a view of the caller's bytes, not a copy.
    const auto marker = std::ranges::search(rest, part_marker);
    const Input part(rest.begin(), marker.begin());
    rest = Input(marker.end(), rest.end());
    return part;
}

Bytes noise(size_t size, u32 seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (u8& byte : bytes) byte = static_cast<u8>(random());
    return bytes;
}

std::string as_text(Input input) {
    return {input.begin(), input.end()};
}

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "This does not hold: %s\n", what);
    std::abort();
}

}  // namespace qova
