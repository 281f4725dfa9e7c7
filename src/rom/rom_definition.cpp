// Looks at a set's files to learn which chips its cartridge has.
#include "rom/rom_definition.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "files/sets.h"
#include "rom/cartridge_layout.h"

namespace qova {
namespace {

// A copy of the board's "ng-sm1.rom" among a cartridge's files is not its m1.
bool is_board_file(std::string_view name, RomModule board_files) {
    return std::ranges::any_of(board_files, [name](const RomEntry& entry) {
        return entry.kind == ROM_LOAD && equal_ignoring_case(entry.name, name);
    });
}

// Some boards wire a 2 MB first program chip so that its upper half, with the header, is the fixed megabyte.
bool has_header_in_second_half(std::string_view set, const SetFile& file) {
    constexpr size_t megabyte = 0x100000;
    constexpr size_t header_offset = 0x100;
    constexpr std::string_view signature = "NEO-GEO";
    if (file.length != 2 * megabyte) return false;

    const FileHandle handle = open_rom_in_set(set, top_level_name(file.name));
    std::array<u8, signature.size() + 1> header{};
    return handle && osd_file_seek(*handle, megabyte + header_offset) &&
           osd_file_read_swap(*handle, header) == header.size() &&
           std::equal(signature.begin(), signature.end(), header.begin());
}

// Adds a set's chips in the positions that are still free.
void collect_chips(std::string_view set, RomModule board_files, CartridgeChips& chips,
                   std::vector<std::string>& errors) {
    CartridgeChips own;
    for (const SetFile& file : list_set_files(set)) {
        const std::optional<ChipPosition> position = chip_position_of(file.name);
        if (!position || chips.contains(*position) || is_board_file(file.name, board_files)) continue;

        const auto [chip, is_first] = own.try_emplace(*position, CartridgeChip{file.name, file.length});
        if (!is_first) {
            errors.push_back(string_printf("%-12s AND %s ARE BOTH NAMED AS THE %s ROM\n",
                                           chip->second.file_name.c_str(), file.name.c_str(),
                                           chip_position_name(*position).c_str()));
        } else if (*position == ChipPosition{ChipSeries::program, 1}) {
            chip->second.halves_exchanged = has_header_in_second_half(set, file);
        }
    }
    chips.merge(own);
}

}  // namespace

RomDefinition game_rom_definition(const GameRecord& game) {
    if (game.cartridge == CartridgeLayout::recorded) {
        return {.entries = {game.rom_list.begin(), game.rom_list.end()}};
    }

    CartridgeChips chips;
    std::vector<std::string> errors;
    collect_chips(game.short_name, game.rom_list, chips, errors);

    // A clone without a chip of its own would only be its parent under another name.
    const GameRecord* original = game.original_game();
    if (original && !chips.empty()) collect_chips(original->short_name, game.rom_list, chips, errors);

    RomDefinition definition = lay_out_cartridge(chips, game.rom_list, game.cartridge);
    definition.errors.insert(definition.errors.end(), errors.begin(), errors.end());
    definition.made_from_files = true;
    return definition;
}

}  // namespace qova
