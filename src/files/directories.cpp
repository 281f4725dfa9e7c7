/*
 * Keeps the search lists for ROM and sample sets, and offers the path settings as option rows.
 * Each list is held twice: as the text with semicolons that is set, and as the split vector that a
 * search reads. Whoever changes a text must split it again, as the option callbacks and the
 * setters do, so that the accessors can hand out the vectors as they are.
 */
#include "files/directories.h"

#include <vector>

#include "base/text.h"

namespace qova {
namespace {

// Members are initialised in the order of their declaration, so rompath and samplepath must stay
// above the vectors that start from them.
struct DirectoryLists {
    std::string game_path_directory;
    std::string rompath = "roms";
    std::string samplepath = "samples";
    std::vector<std::string> roms = {rompath};
    std::vector<std::string> samples = {samplepath};
} lists;

void append_directories(std::vector<std::string>& directories, std::string_view list) {
    for (const std::string_view directory : split(list, ";")) {
        directories.emplace_back(directory);
    }
}

void decompose_rom_path() {
    lists.roms.clear();
    // With the game directory /g and the rompath a;b the list becomes /g, a, b. An empty one is
    // left out, since it would mean the current directory.
    if (!lists.game_path_directory.empty()) lists.roms.push_back(lists.game_path_directory);
    append_directories(lists.roms, lists.rompath);
}

void decompose_sample_path() {
    lists.samples.clear();
    append_directories(lists.samples, lists.samplepath);
}

// The arguments are ignored: the text is taken from lists.rompath, which must already hold the new
// value when this is called.
bool rompath_changed(const rc_entry&, std::string_view) {
    decompose_rom_path();
    return true;
}

bool samplepath_changed(const rc_entry&, std::string_view) {
    decompose_sample_path();
    return true;
}

}  // namespace

OptionTable path_option_table() {
    PathOptions& paths = path_options;
    // Built once, at the first call. The defaults repeat the initialisers in DirectoryLists and
    // PathOptions, so both places must change together.
    static rc_entry rows[] = {
        rc_group("Windows path and directory options"),
        rc_string({"rompath", "rp"}, lists.rompath, "roms", "path to romsets").on_change(rompath_changed),
        rc_string({"samplepath", "sp"}, lists.samplepath, "samples", "path to samplesets")
            .on_change(samplepath_changed),
        rc_string({"cfg_directory"}, paths.cfg_directory, "cfg", "directory to save configurations"),
        rc_string({"nvram_directory"}, paths.nvram_directory, "nvram", "directory to save nvram contents"),
        rc_string({"memcard_directory"}, paths.memcard_directory, "memcard",
                  "directory to save memory card contents"),
        rc_string({"input_directory"}, paths.input_directory, "inp", "directory to save input device logs"),
        rc_string({"hiscore_directory"}, paths.hiscore_directory, "hi", "directory to save hiscores"),
        rc_string({"state_directory"}, paths.state_directory, "sta", "directory to save states"),
        rc_string({"artwork_directory"}, paths.artwork_directory, "artwork",
                  "directory for Artwork (Overlays etc.)"),
        rc_string({"snapshot_directory"}, paths.snapshot_directory, "snap",
                  "directory for screenshots (.png format)"),
        rc_string({"cheat_file"}, paths.cheat_file, "cheat.dat", "cheat filename"),
        rc_string({"history_file"}, paths.history_file, "history.dat", {}),
        rc_string({"qovainfo_file"}, paths.qovainfo_file, "qovainfo.dat", {}),
    };
    return rows;
}

void set_rom_path(std::string_view list) {
    lists.rompath = list;
    decompose_rom_path();
}

void set_sample_path(std::string_view list) {
    lists.samplepath = list;
    decompose_sample_path();
}

void set_game_path_directory(std::string_view directory) {
    lists.game_path_directory = directory;
    decompose_rom_path();
}

// The span looks into lists.roms, so it must not be kept across a call that splits the path again.
std::span<const std::string> rom_directories() {
    return lists.roms;
}

std::span<const std::string> sample_directories() {
    return lists.samples;
}

}  // namespace qova
