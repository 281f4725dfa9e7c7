#include "app/configuration.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <iostream>

#include "app/core_options.h"
#include "app/life_cycle.h"
#include "app/name_matching.h"
#include "files/directories.h"
#include "files/disk.h"
#include "files/ini_file.h"
#include "files/open.h"
#include "files/path.h"
#include "input/input_log.h"
#include "options/printing.h"
#include "options/run_options.h"
#include "rom/console.h"
#include "tools/frontend.h"

namespace qova {
namespace {

// An input log starts with its game's short name, filled up with zeros.
using InputLogHeader = std::array<u8, 32>;

struct ConfigurationState {
    rc_struct registry;
    std::string requested_game_name;  // as it was typed: it may be a path or a pattern
    FileHandle playback;
    FileHandle record;
} config;

constexpr Configuration failure = {.exit_status = EXIT_FAILURE};

std::string bare_name(std::string_view path) {
    return std::string(osd_newname(path_basename(path)));
}

bool set_game_name(std::string_view word) {
    if (!config.requested_game_name.empty()) {
        std::cerr << "error: duplicate gamename: " << word << '\n';
        return false;
    }
    if (word.empty()) {
        std::cerr << "error: no gamename given in " << word << '\n';
        return false;
    }
    config.requested_game_name = word;
    set_game_path_directory(osd_dirname(word));
    return true;
}

bool parse_command_line(std::span<const char* const> words) {
    if (!rc_register_option(config.registry, core_option_table())) {
        std::cerr << "error on registering opts\n";
        return false;
    }
    if (!rc_parse_commadline(config.registry, words, command_line_priority, set_game_name)) {
        std::cerr << "error while parsing cmdline\n";
        return false;
    }
    return true;
}

void parse_ini_file(const std::string& name) {
    if (!startup_options.readconfig) return;
    const std::string path = name + ".ini";
    if (run_options.verbose) std::cerr << "trying to parse " << path << '\n';
    rc_parse_file(config.registry, path, ini_file_priority, OnBadLine::ignore);
}

void parse_ancestry_ini_files(const GameRecord& game) {
    if (const GameRecord* parent = game.parent_set()) parse_ancestry_ini_files(*parent);
    parse_ini_file(game.short_name);
}

void parse_ini_files(const GameRecord& game) {
    if (game.machine->video_attributes & VIDEO_VECTOR_SCREEN) parse_ini_file("vector");
    parse_ini_file(bare_name(game.driver_file_name()));
    parse_ancestry_ini_files(game);
}

// Whether the command succeeded; nothing when the options ask for none.
std::optional<bool> run_configuration_command(const std::string& program) {
    if (startup_options.createconfig) return rc_save(config.registry, program + ".ini", IniSave::replace);
    if (startup_options.showconfig) {
        return rc_dump(config.registry, std::cout, ' ' + program + " running parameters");
    }
    if (startup_options.showusage) {
        std::cout << "Usage: " << program << " [game] [options]\nOptions:\n";
        rc_help(config.registry, std::cout);
        return true;
    }
    return std::nullopt;
}

struct RecordedGame {
    std::string trouble;               // why it cannot be played; empty when it can
    const GameRecord* game = nullptr;  // null for a log without a header, which is for any game
};

// What a header names, fit to be printed.
std::string printable(std::string_view name) {
    std::string text(name);
    std::ranges::replace_if(
        text, [](char c) { return !std::isprint(static_cast<unsigned char>(c)); }, '?');
    return text;
}

// Leaves the log at its first frame.
RecordedGame read_recorded_game(FakeFileHandle& log) {
    InputLogHeader header{};
    const size_t count = osd_file_read(log, header);
    // What could be read of a header says nothing of the game, nor whether the log has one.
    if (osd_file_read_failed(log)) return {.trouble = why_not_readable(log.path)};
    const bool has_header = count > 0 && std::isalnum(header[0]);
    const size_t first_frame = has_header ? header.size() : 0;
    if (osd_file_size(log) == 0) return {.trouble = "it is empty"};
    if (osd_file_size(log) < first_frame + input_log_frame_size)
        return {.trouble = "it holds no whole frame"};
    if (!has_header) {
        osd_file_seek(log, 0);
        return {};
    }
    const std::string name(header.begin(), std::ranges::find(header, 0));
    const GameRecord* game = find_game(name);
    if (!game || game->short_name != name) {
        return {.trouble = "its header names " + printable(name) + ", which is no game of the list"};
    }
    return {.game = game};
}

// The new log would take the place of the one that is played, and lose it.
bool records_over(const FakeFileHandle& playback, const std::string& name) {
    if (!osd_writing_replaces(playback, name, {}, FileKind::input_log)) return false;
    std::cerr << "failed to open " << name << " for recording\n"
              << "it is the log being played back, " << startup_options.playback
              << "; record under another name\n";
    return true;
}

bool open_playback(const std::string& name) {
    FileSearch<FileHandle> log = find_input_log(name);
    config.playback = std::move(log.found);
    // Without a log, the refusal names the archive that could not be read, or else the first place looked in.
    const std::string path =
        log.unreadable ? log.unreadable->path : osd_file_path(name, {}, FileKind::input_log);
    const RecordedGame recorded =
        config.playback ? read_recorded_game(*config.playback) : RecordedGame{why_not_readable(path)};
    if (!recorded.trouble.empty()) {
        config.playback.reset();
        std::cerr << "failed to open " << name << " for playback\n"
                  << path << ": " << recorded.trouble << '\n';
        return false;
    }
    input_playback_file = config.playback.get();
    if (const GameRecord* game = recorded.game) {
        config.requested_game_name = game->short_name;
        std::cout << "Playing back previously recorded game " << game->short_name << " (" << game->description
                  << ") [press return]" << std::endl;
        wait_for_return_at_terminal();
    }
    return true;
}

// After every ini file, any of which may have named the recording or moved the input directory.
bool open_recording(const std::string& name, const GameRecord& game) {
    if (config.playback && records_over(*config.playback, name)) return false;
    config.record = osd_fopen(name, {}, FileKind::input_log, FileMode::write);
    if (!config.record) {
        std::cerr << "failed to open " << name << " for recording\n";
        return false;
    }
    input_record_file = config.record.get();
    InputLogHeader header{};
    std::ranges::copy(std::string_view(game.short_name).substr(0, header.size() - 1), header.begin());
    osd_file_write(*config.record, header);
    return true;
}

const GameRecord* find_requested_game() {
    const std::string name = bare_name(config.requested_game_name);
    const GameRecord* game = find_game(name);
    if (!game) {
        std::cerr << "\n\"" << name
                  << "\" approximately matches the following\nsupported games (best match first):\n\n";
        print_approximate_matches(std::cerr, name);
    }
    return game;
}

void settle_run_options() {
    constexpr RunOptions defaults;
    if (run_options.debug_width == 0) run_options.debug_width = defaults.debug_width;
    if (run_options.debug_height == 0) run_options.debug_height = defaults.debug_height;
    if (!startup_options.sound) run_options.samplerate = 0;
}

}  // namespace

Configuration read_configuration(std::span<const char* const> words) {
    config = {};
    if (!parse_command_line(words)) return failure;
    const std::string program = words.empty() ? "" : bare_name(words.front());
    if (program.empty()) {
        std::cerr << "who am I? cannot determine the name I was called with\n";
        return failure;
    }
    parse_ini_file(program);

    if (const std::optional<bool> done = run_configuration_command(program)) {
        return *done ? Configuration{} : failure;
    }
    if (!startup_options.playback.empty() && !open_playback(startup_options.playback)) return failure;
    if (const auto status = run_frontend_command(config.requested_game_name, std::cout, std::cerr)) {
        return {.exit_status = *status};
    }

    const GameRecord* game = find_requested_game();
    if (!game) return failure;
    parse_ini_files(*game);
    if (!startup_options.record.empty() && !open_recording(startup_options.record, *game)) return failure;
    settle_run_options();
    return {.game = game};
}

bool close_config_files() {
    close_error_log();
    input_playback_file = input_record_file = nullptr;
    config.playback.reset();

    // When the game never ran, an older recording of the same name is worth more than this one.
    FileHandle record = std::move(config.record);
    if (!record || !game_was_played()) return true;
    return osd_file_close(std::move(record));
}

}  // namespace qova
