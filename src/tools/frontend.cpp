/*
 * Turns command-line options into one front-end command and runs it. The rows of
 * frontend_option_table are tied to the fields of `settings`, which the option parser must have
 * filled before run_frontend_command reads them. That function bundles the sorted game list, the
 * pattern and the streams into a Command, then hands it to a listing from `listers`, to the
 * verification or to the identification. When no option asks for any of these, the caller is left
 * to run the game.
 */
#include "tools/frontend.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "base/version.h"
#include "tools/game_lists.h"
#include "tools/identify.h"
#include "tools/listinfo.h"
#include "tools/rom_lists.h"

namespace qova {
namespace {

// no_list must stay 0, as run_frontend_command tests the setting as a truth value. Each other mode
// needs a row in `listers`, because the lookup uses its result without checking that a row was
// found.
enum ListMode {
    no_list,
    mode_names,
    mode_info,
    mode_full_names,
    mode_sample_directories,
    mode_roms,
    mode_samples,
    mode_missing_sets,  // no option selects it
    mode_details,
    mode_game_table,
    mode_makers,
    mode_clones,
    mode_wrong_orientations,
    mode_wrong_frame_rates,
    mode_checksums,
    mode_duplicate_checksums,
    mode_wrong_merges,
    mode_rom_sizes,
    mode_palette_sizes,
    mode_cpu_statistics,
    mode_source_files,
};

enum IdentMode { no_ident, ident_each_file, ident_whole_path };
enum SortMode { unsorted, sort_by_description, sort_by_name };

// The modes are kept as int and not as their enums, so that rc_set_int can be given each of them
// alike. The initial values ask for no command, so a command line with only a game name leads to
// the game.
struct Settings {
    int help_requested = 0;
    int list_mode = no_list;
    int verify_flags = 0;
    int ident_mode = no_ident;
    int sort_mode = unsorted;
    bool list_clones = true;
} settings;

// Fits print_listinfo to the signature that Lister needs. It passes on the whole list, so neither
// the pattern nor the hiding of clones has an effect here.
int list_info(const Command& command) {
    print_listinfo(command.out, command.games);
    return status_ok;
}

struct Lister {
    int mode;
    int (*run)(const Command&);
};

// Searched by mode, so the order of the rows is free.
constexpr Lister listers[] = {
    {mode_names, list_names},
    {mode_info, list_info},
    {mode_full_names, list_full_names},
    {mode_sample_directories, list_sample_directories},
    {mode_roms, list_roms},
    {mode_samples, list_samples},
    {mode_missing_sets, list_missing_sets},
    {mode_details, list_details},
    {mode_game_table, list_game_table},
    {mode_makers, list_makers},
    {mode_clones, list_clones},
    {mode_wrong_orientations, list_wrong_orientations},
    {mode_wrong_frame_rates, list_wrong_frame_rates},
    {mode_checksums, list_checksums},
    {mode_duplicate_checksums, list_duplicate_checksums},
    {mode_wrong_merges, list_wrong_merges},
    {mode_rom_sizes, list_rom_sizes},
    {mode_palette_sizes, list_palette_sizes},
    {mode_cpu_statistics, list_cpu_statistics},
    {mode_source_files, list_source_files},
};

// strcmp goes by character codes, so capitals come before small letters: "Zoo" sorts before "ant".
bool compare_by_description(const GameRecord* a, const GameRecord* b) {
    return std::strcmp(a->description, b->description) < 0;
}

bool compare_by_name(const GameRecord* a, const GameRecord* b) {
    return std::strcmp(a->short_name, b->short_name) < 0;
}

// Sorts a copy made of pointers, so game_list keeps its own order. The stable sort leaves games
// with equal keys in that order, and without a sort option the list comes out just as game_list
// has it.
std::vector<const GameRecord*> sorted_games() {
    std::vector<const GameRecord*> games(game_list.begin(), game_list.end());
    if (settings.sort_mode == sort_by_description) std::ranges::stable_sort(games, compare_by_description);
    if (settings.sort_mode == sort_by_name) std::ranges::stable_sort(games, compare_by_name);
    return games;
}

// Gives the exit status itself, so that run_frontend_command can return the call's result
// directly.
int print_help(std::ostream& out) {
    out << "Q.O.V.A. v" << build_version << " - Quaint Old Video Arcade\n\n";
    print_disclaimer(out);
    out << "Usage:  QOVA gamename [options]\n\n"
           "        QOVA -list         for a brief list of supported games\n"
           "        QOVA -listfull     for a full list of supported games\n"
           "        QOVA -showusage    for a brief list of options\n"
           "        QOVA -showconfig   for a list of configuration options\n"
           "        QOVA -createconfig to create a qova.ini\n\n"
           "See readme.txt for a complete list of options.\n";
    return status_ok;
}

// The listing options share the one field list_mode, so a single run makes at most one listing.
rc_entry list_option(OptionName name, ListMode mode, std::string_view help = {}) {
    return rc_set_int(name, settings.list_mode, mode, help);
}

// Each option gives its whole combination of flags, which is why verifysets names verify_roms
// again beside the two kinds of report.
rc_entry verify_option(OptionName name, int flags) {
    return rc_set_int(name, settings.verify_flags, flags, {});
}

}  // namespace

OptionTable frontend_option_table() {
    // Static, since the rows must outlive the call that hands out the table.
    static rc_entry rows[] = {
        rc_group("Frontend Related"),
        rc_set_int({"help", "h"}, settings.help_requested, 1, "show help message"),
        rc_set_int({"?"}, settings.help_requested, 1, "show help message"),
        list_option({"list", "ls"}, mode_names,
                    "List supported games matching gamename, or all, gamename may contain * and ? wildcards"),
        list_option({"listfull", "ll"}, mode_full_names, "short name, full name"),
        list_option({"listgames"}, mode_makers, "year, manufacturer and full name"),
        list_option({"listdetails"}, mode_details, "detailed info"),
        list_option({"gamelist"}, mode_game_table, "output gamelist.txt main body"),
        list_option({"listsourcefile"}, mode_source_files, "driver sourcefile"),
        list_option({"listinfo", "li"}, mode_info, "all available info on driver"),
        list_option({"listclones", "lc"}, mode_clones, "show clones"),
        list_option({"listsamdir"}, mode_sample_directories, "shared sample directory"),
        list_option({"listcrc"}, mode_checksums, "checksums"),
        list_option({"listdupcrc"}, mode_duplicate_checksums, "duplicate crc's"),
        list_option({"listwrongmerge", "lwm"}, mode_wrong_merges, "wrong merge attempts"),
        list_option({"listromsize", "lrs"}, mode_rom_sizes, "rom size"),
        list_option({"listpalettesize", "lps"}, mode_palette_sizes, "palette size"),
        list_option({"listcpu"}, mode_cpu_statistics, "cpu's used"),
        list_option({"wrongorientation"}, mode_wrong_orientations, "wrong orientation"),
        list_option({"wrongfps"}, mode_wrong_frame_rates, "wrong fps"),
        rc_bool({"clones"}, settings.list_clones, "1", "enable/disable clones"),
        list_option({"listroms"}, mode_roms),
        list_option({"listsamples"}, mode_samples),
        verify_option({"verifyroms"}, verify_roms),
        verify_option({"verifysets"}, verify_roms | verify_verbose | verify_terse),
        verify_option({"vset"}, verify_roms | verify_verbose),
        verify_option({"verifysamples"}, verify_samples | verify_verbose),
        list_option({"vsam"}, mode_samples),
        rc_set_int({"romident"}, settings.ident_mode, ident_each_file, {}),
        rc_set_int({"isknown"}, settings.ident_mode, ident_whole_path, {}),
        rc_set_int({"sortname"}, settings.sort_mode, sort_by_description, "sort by descriptive name"),
        rc_set_int({"sortdriver"}, settings.sort_mode, sort_by_name, "sort by driver"),
    };
    return rows;
}

// The tests stand in order of precedence: help, listing, verification, identification, and then
// the game. With both -listfull and -verifyroms given, the listing is made and the check is not.
std::optional<int> run_frontend_command(std::string_view game_name, std::ostream& out,
                                        std::ostream& progress) {
    if (settings.help_requested) return print_help(out);

    // An empty game name becomes "*" only in the command's pattern. game_name itself stays empty
    // for the test further down, which must still see that no game was named.
    const Command command{.out = out,
                          .progress = progress,
                          .games = sorted_games(),
                          .pattern = std::string(game_name.empty() ? "*" : game_name),
                          .list_clones = settings.list_clones};
    if (settings.list_mode) {
        return std::ranges::find(listers, settings.list_mode, &Lister::mode)->run(command);
    }
    if (settings.verify_flags) return verify_sets(command, settings.verify_flags);
    if (settings.ident_mode == ident_each_file) return identify_roms(command);
    if (settings.ident_mode == ident_whole_path) return tell_whether_known(command);
    // An empty name is fine for a listing, where it matches every game, but here it leaves nothing
    // to run.
    if (game_name.empty()) return print_help(out);
    return std::nullopt;
}

// Ends with a blank line, so that the usage text in print_help stands apart from it.
void print_disclaimer(std::ostream& out) {
    out << "QOVA is an emulator: it reproduces, more or less faithfully, the behaviour of\n"
           "several arcade machines. Their hardware does nothing without its software, so\n"
           "you need images of the ROMs that run on it. Such ROMs are commercial software,\n"
           "protected like any other, and only the owner of the arcade machine may use\n"
           "them.\n"
           "No game's ROMs are distributed together with QOVA. Distributing QOVA together\n"
           "with such ROM images is unlawful; if you have received it that way, please\n"
           "report it to the authors of QOVA.\n\n";
}

}  // namespace qova
