// The names and lengths of a set's files, from which its cartridge is laid out. The input has a line
// "NAME LENGTH" for each file, in three parts: a clone's, its parent's and the board's.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drivers/neogeo/rom_lists.h"
#include "files/sets.h"
#include "rom/rom_definition.h"
#include "support/running_game.h"
#include "target.h"
#include "tools/audit.h"

namespace qova {
namespace {

namespace fs = std::filesystem;

// Larger sets are only laid out: reading them takes too long.
constexpr u64 largest_set_to_run = 8 << 20;

std::vector<Bytes> rom_set_seeds() {
    const Bytes board = bytes_of("neo-geo.rom 20000\nng-sm1.rom 20000\nng-lo.rom 10000\nng-sfix.rom 20000\n");
    const Bytes small = bytes_of("a_p1.rom 400\na_m1.rom 100\na_v1.rom 100\na_c1.rom 80\na_c2.rom 80\n");
    const Bytes large = bytes_of(
        "201-P1.BIN 200000\n201.sp2 400000\n201.s1 20000\n201.m1 80000\n201.v11 200000\n201.v13 100000\n"
        "201.v21 80000\n201.c1 200000\n201.c2 200000\n201.c3 180000\n201.c4 100000\nreadme.txt 10\n");
    return {join_parts({small, {}, board}), join_parts({bytes_of("b_p2.rom 1000\n"), small, board}),
            join_parts({large, small, board})};
}

// The files are sparse, and a name that the file system refuses is left out. Gives their total length.
u64 make_files(const std::string& set, Input list) {
    const fs::path directory = fs::path("roms") / set;
    fs::remove_all(directory);
    fs::create_directories(directory);

    u64 total = 0;
    std::istringstream lines(as_text(list));
    std::string name;
    for (u64 length = 0; lines >> name >> std::hex >> length;) {
        if (name.find('/') != name.npos) continue;
        std::ofstream(directory / name).close();
        std::error_code refused;
        fs::resize_file(directory / name, length, refused);
        if (!refused) total += std::min(length, largest_set_to_run);
    }
    return total;
}

bool lay_out_and_run(const GameRecord& game, u64 total_length) {
    const RomDefinition definition = game_rom_definition(game);
    for (const RomEntry& entry : definition.entries) {
        if (entry.kind != ROM_REGION) continue;
        require(entry.length <= 64 << 20, "no region is larger than a cartridge's can be");
        total_length += entry.length / 2;
    }
    if (total_length >= largest_set_to_run) return definition.errors.empty();

    std::ostringstream report;
    verify_rom_set(game, report);
    fake_osd = {};
    return run_game_while(game, [](int) { return false; });
}

bool run_rom_set(Input input) {
    const bool split_sprites = input.size() % 2;
    u64 total_length = 0;
    for (const char* set : {"clone", "parent", "neogeo"}) total_length += make_files(set, take_part(input));
    forget_set_places();

    const GameRecord parent = neogeo_game_record("parent", "", "", "", neogeo_machine, neogeo_board_roms);
    GameRecord clone = parent;
    clone.short_name = "clone";
    clone.clone_of = &parent;
    clone.cartridge = split_sprites ? CartridgeLayout::split_sprites : CartridgeLayout::by_position;
    return lay_out_and_run(clone, total_length);
}

}  // namespace

const FuzzTarget rom_set_target = {"rom_set", rom_set_seeds, run_rom_set};

}  // namespace qova
