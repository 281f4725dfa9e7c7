// Where on a cartridge a ROM chip sits, told from the name that its dump was given.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace qova {

enum class ChipSeries {
    program,    // p1, p2, ...
    fix,        // s1
    sound,      // m1
    samples_a,  // v1, v2, ... or, on a board with two sample buses, v11, v12, ...
    samples_b,  // v21, v22, ...
    sprites,    // c1, c2, ...
};

struct ChipPosition {
    ChipSeries series;
    int number;  // from 1

    auto operator<=>(const ChipPosition&) const = default;
};

// The position is the extension ("202-p1.p1") or, with ".rom" and ".bin", the end of the stem ("nam_c3.rom").
std::optional<ChipPosition> chip_position_of(std::string_view file_name);

// As printed on the board: "c3".
std::string chip_position_name(ChipPosition position);

}  // namespace qova
