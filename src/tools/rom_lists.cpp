/*
 * Carries out the front end's commands that print facts about ROM sets or check the sets
 * themselves. A command looks up one game by name or walks the games it was given, writes what it
 * finds to command.out and returns an exit status. The two commands that compare sets first gather
 * the files of all the games, then match them set against set by name and checksum. Verification
 * instead adds each set's verdict to a Tally, from which the closing line and the status follow.
 */
#include "tools/rom_lists.h"

#include <sstream>
#include <utility>

#include "base/progress_line.h"
#include "base/text.h"
#include "rom/rom_definition.h"
#include "tools/audit.h"

namespace qova {
namespace {

// Null means that the message has already been printed, so the caller has only to return
// status_not_found.
const GameRecord* require_named_game(const Command& command) {
    const GameRecord* game = find_game(command.pattern);
    if (!game) command.out << "Game \"" << command.pattern << "\" not supported!\n";
    return game;
}

struct GameFiles {
    const GameRecord* game;
    std::vector<RomFile> files;
};

// A definition may have to be worked out from the disk, so commands that compare sets ask for each once.
std::vector<GameFiles> files_of_all_games(const Command& command) {
    // Keeps the order of command.games. Both comparing commands rely on positions in this vector
    // to visit a pair of sets once.
    std::vector<GameFiles> sets;
    for (const GameRecord* game : command.games) sets.push_back({game, game_rom_files(*game)});
    return sets;
}

void print_other_names(std::ostream& out, const RomEntry& rom, const GameRecord& game,
                       const GameFiles& other) {
    // The caller must leave out a rom with checksum 0, or it would match every other file that has
    // none. One rom can give several lines, one for each match under a different name.
    for (const RomFile& file : other.files) {
        if (file.entry.crc != rom.crc || file.entry.name == rom.name) continue;
        out << string_printf("%08x %-12s %-8s <-> %-12s %-8s\n", rom.crc, rom.name.c_str(), game.short_name,
                             file.entry.name.c_str(), other.game->short_name);
    }
}

void print_wrong_merge(std::ostream& out, const RomEntry& rom, const GameRecord& game,
                       const GameFiles& clone) {
    bool merges = false;
    for (const RomFile& file : clone.files) {
        if (file.entry.name != rom.name) continue;
        const u32 crc = file.entry.crc;
        // The names agree, so the two files can share an archive if their contents agree too. A
        // checksum of 0 in the clone can't contradict that, and the bitwise complement also counts
        // as a match: 0000ffff merges with ffff0000. Other values are printed as a clash.
        if (crc == 0 || crc == rom.crc || crc == ~rom.crc) {
            merges = true;
        } else {
            out << string_printf("%-12s %08x %-8s <-> %08x %-8s\n", rom.name.c_str(), rom.crc,
                                 game.short_name, crc, clone.game->short_name);
        }
    }
    // A clash leaves merges false, so this search runs after one as well as when the name is
    // absent: the clone may hold the same contents under another name.
    if (!merges) print_other_names(out, rom, game, clone);
}

struct Tally {
    int correct = 0;
    int incorrect = 0;
    int not_found = 0;
};

void verify_one_set(const Command& command, const GameRecord& game, int flags, Tally& tally) {
    // The lines about files are held back because the verdict is known only when the whole set has
    // been checked, and a set that isn't found must print nothing.
    std::ostringstream file_lines;
    const SetVerdict verdict = verify_rom_set(game, file_lines);
    if (verdict == SetVerdict::not_found || verdict == SetVerdict::only_shared_files) {
        ++tally.not_found;
        return;
    }
    // A best_available set counts as correct, so it doesn't turn the exit status bad.
    ++(verdict == SetVerdict::incorrect ? tally.incorrect : tally.correct);

    std::ostream& out = command.out;
    if (!(flags & verify_terse)) out << file_lines.view();
    // Only fully correct sets depend on verify_verbose; incorrect and best_available ones get
    // their line either way.
    if (verdict == SetVerdict::correct && !(flags & verify_verbose)) return;
    out << "romset " << game.short_name << ' ';
    if (const GameRecord* original = game.original_game()) out << '[' << original->short_name << "] ";
    if (verdict == SetVerdict::correct) out << "is good\n";
    if (verdict == SetVerdict::incorrect) out << "is bad\n";
    if (verdict == SetVerdict::best_available) out << "is best available\n";
}

}  // namespace

int list_roms(const Command& command) {
    const GameRecord* game = require_named_game(command);
    if (!game) return status_not_found;
    print_rom_list(command.out, game_rom_definition(*game).entries, game->short_name);
    return status_ok;
}

// No game plays samples from files.
int list_samples(const Command& command) {
    return require_named_game(command) ? status_ok : status_not_found;
}

int list_missing_sets(const Command& command) {
    const char* header = "game      clone of  description\n--------  --------  -----------\n";
    size_t done = 0;
    for (const GameRecord* game : command.games) {
        if (rom_set_missing(*game)) {
            // The first missing set takes the header and leaves an empty string for the later
            // ones, so a run with nothing missing prints no header.
            command.out << std::exchange(header, "")
                        << string_printf("%-10s%-10s%s\n", game->short_name,
                                         game->clone_of ? game->clone_of->short_name : "", game->description);
        }
        command.show_progress(++done, command.games.size());
    }
    end_progress_line();
    return status_ok;
}

int list_checksums(const Command& command) {
    for (const GameRecord* game : command.games) {
        for (const RomFile& file : game_rom_files(*game)) {
            command.out << string_printf("%08x %-12s %s\n", file.entry.crc, file.entry.name.c_str(),
                                         game->description);
        }
    }
    return status_ok;
}

int list_rom_sizes(const Command& command) {
    for (const GameRecord* game : command.games) {
        // Clones are passed over, so the totals are those of games without an original.
        if (game->original_game()) continue;
        size_t size = 0;
        for (const RomFile& file : game_rom_files(*game)) size += file.length;
        command.out << string_printf("%-8s\t%-5s\t%zu\n", game->short_name, game->year, size);
    }
    return status_ok;
}

int list_duplicate_checksums(const Command& command) {
    const std::vector<GameFiles> sets = files_of_all_games(command);
    for (auto set = sets.begin(); set != sets.end(); ++set) {
        for (const RomFile& file : set->files) {
            if (file.entry.crc == 0) continue;
            // Starting behind the current set visits each pair once: sets A, B and C give AB, AC
            // and BC. A checksum repeated within one set is therefore not reported.
            for (auto later = set + 1; later != sets.end(); ++later) {
                print_other_names(command.out, file.entry, *set->game, *later);
            }
        }
    }
    return status_ok;
}

int list_wrong_merges(const Command& command) {
    const std::vector<GameFiles> sets = files_of_all_games(command);
    for (const GameFiles& set : sets) {
        for (const RomFile& file : set.files) {
            if (file.entry.crc == 0) continue;
            for (const GameFiles& other : sets) {
                const GameRecord* original = other.game->original_game();
                // Two clones of one original are compared once, from the earlier of them.
                // Comparing addresses orders them because both are elements of the same vector.
                const bool later_sibling = original && original == set.game->clone_of && &other > &set;
                if (original == set.game || later_sibling) {
                    print_wrong_merge(command.out, file.entry, *set.game, other);
                }
            }
        }
    }
    return status_ok;
}

int verify_sets(const Command& command, int verify_flags) {
    const std::vector<const GameRecord*> games = command.matching_games();
    Tally tally;
    size_t done = 0;
    for (const GameRecord* game : games) {
        // Without verify_roms no set is checked, so the tally stays at zero and the command ends
        // with the sampleset message and status_not_found.
        if (verify_flags & verify_roms) verify_one_set(command, *game, verify_flags, tally);
        command.show_progress(++done, games.size());
    }
    end_progress_line();

    const char* kind = verify_flags & verify_roms ? "romset" : "sampleset";
    const int found = tally.correct + tally.incorrect;
    // A nonzero not_found count shows that games matched but their sets weren't there. If that is
    // zero too, no game was counted and the pattern is reported as not supported.
    if (found == 0) {
        command.out << string_printf("%s \"%8s\" not %s!\n", kind, command.pattern.c_str(),
                                     tally.not_found > 0 ? "found" : "supported");
        return status_not_found;
    }
    // Three good sets and a bad one give "4 romsets found, 3 were OK." and status_bad_set, since a
    // single bad set decides the status.
    command.out << string_printf("%d %ss found, %d were OK.\n", found, kind, tally.correct);
    return tally.incorrect > 0 ? status_bad_set : status_ok;
}

void print_rom_list(std::ostream& out, RomModule definition, const char* game_name) {
    // An empty definition prints nothing, not even the heading.
    if (definition.empty()) return;
    out << "This is the list of the ROMs required for driver \"" << game_name << "\".\n"
        << "Name              Size       Checksum\n";
    for (const RomFile& file : romdef_files(definition)) {
        // A checksum of 0 marks a file with no known good dump, which is why the comparing
        // commands skip such files.
        out << string_printf("%-12s  %7u bytes  ", file.entry.name.c_str(), file.length)
            << (file.entry.crc ? string_printf("%08x\n", file.entry.crc) : "NO GOOD DUMP KNOWN\n");
    }
}

}  // namespace qova
