// The naming of cartridge dumps.
#include "rom/chip_position.h"

#include "base/text.h"

namespace qova {
namespace {

struct SeriesName {
    ChipSeries series;
    std::string_view prefix;  // one digit follows
    int last_number;
};

// A series' usual name comes first.
constexpr SeriesName series_names[] = {
    {ChipSeries::program, "p", 9},   {ChipSeries::fix, "s", 1},        {ChipSeries::sound, "m", 1},
    {ChipSeries::samples_a, "v", 9}, {ChipSeries::samples_a, "v1", 9}, {ChipSeries::samples_b, "v2", 9},
    {ChipSeries::sprites, "c", 8},
};

// The length must match exactly, which keeps the prefixes apart: "v3" and "v13" are both samples_a
// 3, and "v23" is samples_b 3. A digit beyond the series' last, as in "c9", gives nothing.
std::optional<ChipPosition> parse_position(std::string_view text) {
    for (const SeriesName& name : series_names) {
        if (text.size() != name.prefix.size() + 1 || !text.starts_with(name.prefix)) continue;
        const int number = text.back() - '0';
        if (number >= 1 && number <= name.last_number) return ChipPosition{name.series, number};
    }
    return std::nullopt;
}

}  // namespace

std::optional<ChipPosition> chip_position_of(std::string_view file_name) {
    const std::string name = to_lower(file_name);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return std::nullopt;

    const std::string extension = name.substr(dot + 1);
    // No prefix in the table matches this extension, so it is handled apart.
    if (extension == "sp2") return ChipPosition{ChipSeries::program, 2};
    if (extension != "rom" && extension != "bin") return parse_position(extension);

    const std::string stem = name.substr(0, dot);
    // The last character that is not a digit starts the position: "nam_c3" leaves "c3". A stem of
    // digits alone has none.
    const size_t letter = stem.find_last_not_of("0123456789");
    return letter == std::string::npos ? std::nullopt : parse_position(stem.substr(letter));
}

std::string chip_position_name(ChipPosition position) {
    for (const SeriesName& name : series_names) {
        // The first row for a series wins, so a chip read from "v13" is printed as "v3".
        if (name.series == position.series) return std::string(name.prefix) + std::to_string(position.number);
    }
    return {};
}

}  // namespace qova
