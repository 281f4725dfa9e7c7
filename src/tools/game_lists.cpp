/*
 * Writes the listings that describe the supported games: names, titles, makers, hardware, a table
 * of what works, and a few checks for unlikely declarations. Each list function takes a Command,
 * writes to its `out` and returns status_ok, even when no game was listed. They differ in which
 * games they walk: some use shown_games, which applies the pattern and hides clones, others use
 * matching_games or the whole list with tests of their own. The helpers above them format a title
 * or one row, and their column widths must agree with the headings.
 */
#include "tools/game_lists.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "base/text.h"
#include "base/version.h"
#include "cpu/cpuintrf.h"
#include "sound/sndintrf.h"

namespace qova {
namespace {

// "The Title (variant)" is listed as "Title, The (variant)", or as "Title, The" while clones are hidden.
std::string display_title(const Command& command, const GameRecord& game) {
    constexpr std::string_view article = "The ";
    const std::string_view description = game.description;
    // Without a " (" the search gives npos and substr keeps the whole description. "The Maze (set
    // 2)" is cut to "The Maze", turned into "Maze, The" and then, if clones are listed, gets its
    // "(set 2)" back.
    std::string title(description.substr(0, description.find(" (")));
    if (title.starts_with(article)) title = title.substr(article.size()) + ", The";
    if (const size_t variant = description.find('('); command.list_clones && variant != description.npos) {
        title.append(" ").append(description.substr(variant));
    }
    return title;
}

// The widths must agree with print_details: 20 characters for name and driver, 9 for each CPU and
// 12 for each sound chip. "cpu 1" with its four spaces makes 9, and "sound 1" with its five makes
// 12, only while the numbers have one digit.
void print_details_header(std::ostream& out) {
    out << " romname driver     ";
    for (int cpu = 1; cpu <= max_cpus; ++cpu) out << "cpu " << cpu << "    ";
    for (int chip = 1; chip <= max_sound_chips; ++chip) out << "sound " << chip << "     ";
    out << "name\n-------- ---------- ";
    for (int cpu = 0; cpu < max_cpus; ++cpu) out << "-------- ";
    for (int chip = 0; chip < max_sound_chips; ++chip) out << "----------- ";
    out << "--------------------------\n";
}

void print_details(std::ostream& out, const GameRecord& game) {
    out << string_printf("%-8s %-10s ", game.short_name, std::string(game.driver_file_name()).c_str());
    for (const DeclaredCpu& cpu : game.machine->cpu) {
        const std::string name = cputype_name(cpu.cpu_type);
        // The brackets around an audio CPU take two of the column's eight characters, so the name
        // inside is padded to six.
        out << string_printf(cpu.cpu_type & CPUFLAG_AUDIO ? "[%-6s] " : "%-8s ", name.c_str());
    }
    for (const DeclaredSoundChip& chip : game.machine->sound) {
        const std::string name(sound_chip_name(chip));
        // With a count of 0 the name fills the column's 11 characters alone. Otherwise "2x" and a
        // name padded to nine make the same 11, as long as the count has one digit.
        const int count = sound_chip_count(chip);
        out << (count ? string_printf("%dx%-9s ", count, name.c_str())
                      : string_printf("%-11s ", name.c_str()));
    }
    out << game.description << '\n';
}

constexpr const char* table_legend = R"(
This list is generated automatically and is not 100% accurate (particularly in
the Screen Flip column). The columns mean:

Working
=======
  NO: the emulation has faults that keep the game from being played.

Correct Colors
==============
    YES: the colors should be those of the real board.
  CLOSE: the colors are nearly right.
     NO: the colors are wrong.

Sound
=====
  PARTIAL: some sounds are missing or do not sound as they should.

Screen Flip
===========
  In a cocktail cabinet the players sit opposite each other, and a game may need
  to turn its picture over for the second. NO means that this is not emulated.

Internal Name
=============
  The name to give on the command line. The game's ROMs must be in the ROM path,
  in a .zip file or a directory of that name.

)";

// Sets the column widths of the table: 34 for the title, 7 for each of the four Yes/No cells and
// 10 for the internal name. The heading in list_game_table and the rows must keep to them.
constexpr const char* table_rule =
    "+----------------------------------+-------+-------+-------+-------+----------+\n";

// Looks through command.games, which is the whole list, so a working variant is noticed even while
// clones are hidden. The "(1)" points to the note that list_game_table writes below the table.
// Each text must be seven characters wide.
const char* working_cell(const Command& command, const GameRecord& game) {
    if (game.works()) return "  Yes  ";
    const bool variant_works = std::ranges::any_of(
        command.games, [&](const GameRecord* other) { return other->is_variant_of(game) && other->works(); });
    return variant_works ? " No(1) " : "   No  ";
}

void print_table_row(const Command& command, const GameRecord& game) {
    // A flag in `absent` wins over one in `imperfect`. The Screen Flip column passes no imperfect
    // bits, and since flags & 0 is 0 its answer is either Yes or No.
    const auto cell = [&](u32 absent, u32 imperfect = 0, const char* imperfect_text = "") {
        if (game.flags & absent) return "   No  ";
        return game.flags & imperfect ? imperfect_text : "  Yes  ";
    };
    // %-33.33s both pads and cuts the title to 33 characters; a longer one would push the other
    // columns out of line.
    command.out << string_printf(
        "| %-33.33s|%s|%s|%s|%s| %-8s |\n", display_title(command, game).c_str(), working_cell(command, game),
        cell(GAME_WRONG_COLORS, GAME_IMPERFECT_COLORS, " Close "),
        cell(GAME_NO_SOUND, GAME_IMPERFECT_SOUND, "Partial"), cell(GAME_NO_COCKTAIL), game.short_name);
}

// Chooses the games for the orientation and frame rate checks. A vector monitor draws no scan
// lines, so a count of lines would say nothing about it.
bool is_raster_original(const GameRecord& game) {
    return !game.original_game() && !(game.machine->video_attributes & VIDEO_VECTOR_SCREEN);
}

// Games whose picture is rightly no wider than it is high.
constexpr std::string_view narrow_games[] = {
    "crater",   "mpatrol",  "troangel", "travrusa", "kungfum",  "battroad", "vigilant",
    "sonson",   "brkthru",  "darwin",   "exprraid", "sidetrac", "targ",     "spectar",
    "venture",  "mtrap",    "pepper2",  "hardhat",  "fax",      "circus",   "robotbwl",
    "crash",    "ripcord",  "starfire", "fireone",  "renegade", "battlane", "megatack",
    "killcom",  "challeng", "kaos",     "formatz",  "bankp",    "liberatr", "toki",
    "stactics", "sprint1",  "sprint2",  "nitedrvr", "punchout", "spnchout", "armwrest",
    "route16",  "stratvox", "irobot",   "leprechn", "starcrus", "astrof",   "tomahawk",
};

}  // namespace

int list_names(const Command& command) {
    constexpr size_t names_per_line = 8;
    std::ostream& out = command.out;
    out << "\nQOVA currently supports the following games:\n\n";
    size_t count = 0;
    for (const GameRecord* game : command.shown_games()) {
        ++count;
        // The eighth name ends its row. Ten names make a full row and one of two, which the test
        // after the loop closes; after exactly eight that test adds nothing.
        out << string_printf("%-8s", game->short_name) << (count % names_per_line ? "  " : "\n");
    }
    if (count % names_per_line) out << '\n';
    out << '\n';
    // Written only when the pattern or the hiding of clones left games out. It has no line end, so
    // the supported total follows on the same line.
    if (count < command.games.size()) out << string_printf("Total ROM sets displayed: %4zu - ", count);
    out << string_printf("Total ROM sets supported: %4zu\n", command.games.size());
    return status_ok;
}

int list_full_names(const Command& command) {
    command.out << "Name:     Description:\n";
    for (const GameRecord* game : command.shown_games()) {
        command.out << string_printf("%-10s\"%s\"\n", game->short_name,
                                     display_title(command, *game).c_str());
    }
    return status_ok;
}

int list_makers(const Command& command) {
    for (const GameRecord* game : command.games) {
        // The pattern is held against the description and not the short name, so shown_games
        // cannot be used. Eight characters are compared, so "space*" finds the titles that begin
        // with "Space".
        if (!command.shows(*game) || !command.matches(game->description)) continue;
        command.out << string_printf("%-5s%-36s %s\n", game->year, game->manufacturer,
                                     display_title(command, *game).c_str());
    }
    return status_ok;
}

int list_details(const Command& command) {
    print_details_header(command.out);
    for (const GameRecord* game : command.shown_games()) print_details(command.out, *game);
    return status_ok;
}

int list_game_table(const Command& command) {
    std::ostream& out = command.out;
    out << "This is the complete list of games supported by QOVA " << build_version << ".\n";
    if (!command.list_clones) {
        out << "Variants of the same game are not included, you can use the -listclones command\n"
               "to get a list of the alternate versions of a given game.\n";
    }
    out << table_legend << table_rule
        << "|                                  |       |Correct|       |Screen | Internal |\n"
           "| Game Name                        |Working|Colors | Sound | Flip  |   Name   |\n"
        << table_rule;
    for (const GameRecord* game : command.shown_games()) print_table_row(command, *game);
    out << table_rule << "\n(1) There are variants of the game (usually bootlegs) that work correctly\n";
    return status_ok;
}

int list_clones(const Command& command) {
    command.out << "Name:    Clone of:\n";
    for (const GameRecord* game : command.games) {
        const GameRecord* original = game->original_game();
        // A pattern that fits an original lists its clones, and one that fits a clone lists that
        // clone. The setting that hides clones is not asked, as it would leave nothing to list.
        if (original && (command.matches(game->short_name) || command.matches(original->short_name))) {
            command.out << string_printf("%-8s %-8s\n", game->short_name, original->short_name);
        }
    }
    return status_ok;
}

int list_source_files(const Command& command) {
    // Clones are listed here even when the settings hide them.
    for (const GameRecord* game : command.matching_games()) {
        command.out << string_printf("%-8s %s\n", game->short_name, game->source_file);
    }
    return status_ok;
}

// No game plays samples from files, so none shares a directory of them.
int list_sample_directories(const Command& command) {
    command.out << "Name:     Samples dir:\n";
    return status_ok;
}

int list_wrong_orientations(const Command& command) {
    for (const GameRecord* game : command.games) {
        const ClipRect& area = game->machine->visible_area;
        // A picture wider than it is high passes as normal. One of 224x256, or a square one, goes
        // on to be looked up in narrow_games. The pattern plays no part.
        if (!is_raster_original(*game) || area.width() > area.height()) continue;
        // The array holds string views, so short_name is compared by its characters and not by its
        // address.
        if (std::ranges::count(narrow_games, game->short_name) > 0) continue;
        command.out << string_printf("%s %dx%d\n", game->short_name, area.width(), area.height());
    }
    return status_ok;
}

// An arcade monitor has no time for this many lines at so high a rate.
int list_wrong_frame_rates(const Command& command) {
    for (const GameRecord* game : command.games) {
        const ClipRect& area = game->machine->visible_area;
        const float rate = game->machine->frames_per_second;
        // Both ends of the height range count, but a rate of exactly 57 does not. 256 lines at 60
        // Hz are reported; 240 lines at the same rate are not.
        if (is_raster_original(*game) && rate > 57 && area.height() >= 245 && area.height() <= 256) {
            command.out << string_printf("%s %dx%d %fHz\n", game->short_name, area.width(), area.height(),
                                         rate);
        }
    }
    return status_ok;
}

int list_palette_sizes(const Command& command) {
    for (const GameRecord* game : command.games) {
        if (game->original_game()) continue;
        command.out << string_printf("%-8s\t%-5s\t%d\n", game->short_name, game->year,
                                     game->machine->color_count);
    }
    return status_ok;
}

// Writes a tab-separated table with a row for each year and a column for each CPU type, holding
// the number of originals. The heading and the rows must run over the same types, from the one
// after CPU_DUMMY to the end of cpu_interface_table, or the counts stand under the wrong names.
int list_cpu_statistics(const Command& command) {
    constexpr int first_year = 1980;
    constexpr int last_year = 1995;
    std::ostream& out = command.out;
    for (u32 type = CPU_DUMMY + 1; type < cpu_interface_table.size(); ++type) {
        // The tab comes first, which leaves the first column free for the year.
        out << '\t' << cputype_name(type);
    }
    out << '\n';
    for (int year = first_year; year <= last_year; ++year) {
        out << year;
        for (u32 type = CPU_DUMMY + 1; type < cpu_interface_table.size(); ++type) {
            // Only the first CPU is looked at, so a game with several is counted once. atoi stops
            // at the first character that is no digit: a year of "198?" gives 198, which fits no
            // row, and the game is left out.
            out << '\t' << std::ranges::count_if(command.games, [&](const GameRecord* game) {
                return !game->original_game() && std::atoi(game->year) == year &&
                       game->machine->cpu[0].type_index() == type;
            });
        }
        out << '\n';
    }
    return status_ok;
}

}  // namespace qova
