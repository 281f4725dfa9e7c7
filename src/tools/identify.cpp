/*
 * Recognises ROM files by looking up the checksum of their contents among those of the command's
 * games. The constructor fills the table first. A path then goes, by its kind, through the
 * directory, zip or plain file step, and whatever data it yields ends in identify_rom_crc, which
 * writes a line and may set one of two flags. One command shows those lines; the other discards
 * them and prints the verdict drawn from the flags.
 */
#include "tools/identify.h"

#include <bit>
#include <filesystem>
#include <map>
#include <sstream>

#include "base/text.h"
#include "files/disk.h"
#include "files/zip.h"
#include "rom/rom_definition.h"

namespace qova {
namespace {

// Holds references to the command and the stream, so both must outlive it.
class Identifier {
public:
    // Each file's line goes to `report`.
    Identifier(const Command& command, std::ostream& report) : command_(command), report_(report) {
        for (const GameRecord* game : command.games) {
            for (const RomFile& file : game_rom_files(*game)) learn(file.entry, *game);
        }
    }

    // Only the path that the command names is opened as a directory: identify_directory passes
    // false for `descend`, so subdirectories get no line.
    void identify_path(const std::string& path, bool descend) {
        std::error_code error;
        const bool is_directory = std::filesystem::is_directory(std::filesystem::status(path, error));
        if (error) {
            // Goes to the command's output and not to `report_`, so it is still seen when the
            // report is discarded.
            command_.out << path << ": " << error.message() << '\n';
        } else if (is_directory) {
            if (descend) identify_directory(path);
        } else if (to_lower(path).ends_with(".zip")) {
            identify_zip(path);
        } else {
            identify_file(path);
        }
    }

    // A file judged to be no ROM sets neither flag: beside known files the answer stays KNOWN, and
    // alone it gives ERROR, as an unreadable path does.
    const char* verdict() const {
        if (any_known_) return any_unknown_ ? "PARTKNOWN" : "KNOWN";
        return any_unknown_ ? "UNKNOWN" : "ERROR";
    }

private:
    void learn(const RomEntry& rom, const GameRecord& game) {
        if (rom.crc == 0) return;
        const std::string use = string_printf("%-12s  %s\n", rom.name.c_str(), game.description);
        matches_[rom.crc].push_back("= " + use);
        // A file whose checksum is the complement of the listed one is labelled BAD: for 12345678
        // this key is edcba987.
        matches_[~rom.crc].push_back("= (BAD) " + use);
    }

    void identify_directory(const std::string& path) {
        for (const std::string& name : list_directory(path)) {
            if (!name.starts_with('.')) identify_path(join_path(path, name), false);
        }
    }

    void identify_zip(const std::string& path) {
        const std::unique_ptr<ZipArchive> archive = zip_open(path);
        if (!archive) return;
        // What is in a member is told by its data: a damaged one is not what its directory says.
        while (const ZipEntry* member = zip_next_entry(*archive)) {
            if (member->uncompressed_size == 0) continue;
            const std::optional<ZipMemberData> data = zip_read_member(*archive, *member);
            if (data) identify_rom_crc(member->name, {data->bytes.size(), data->crc});
        }
    }

    void identify_file(const std::string& path) {
        const std::optional<FileChecksum> checksum = checksum_file(path);
        if (checksum && checksum->length > 0) identify_rom_crc(path, *checksum);
    }

    void identify_rom_crc(const std::string& path, FileChecksum checksum) {
        const size_t separator = path.find_last_of("/\\");
        report_ << string_printf("%-12s ", path.substr(separator == path.npos ? 0 : separator + 1).c_str());

        // The table is asked before the size, so a listed file of 1000 bytes is still known.
        // Without a match, 4096 bytes give NO MATCH and 1000 give NOT A ROM.
        if (const auto known = matches_.find(checksum.crc); known != matches_.end()) {
            const char* indent = "";
            for (const std::string& line : known->second) {
                report_ << indent << line;
                indent = "             ";
            }
            any_known_ = true;
        } else if (std::has_single_bit(checksum.length)) {
            report_ << "NO MATCH\n";
            any_unknown_ = true;
        } else {
            // No chip has such a size, so this is some text or picture that came with the set.
            report_ << "NOT A ROM\n";
        }
    }

    const Command& command_;
    std::ostream& report_;
    std::map<u32, std::vector<std::string>> matches_;  // the lines for each checksum
    bool any_known_ = false;
    bool any_unknown_ = false;
};

}  // namespace

int identify_roms(const Command& command) {
    Identifier(command, command.out).identify_path(command.pattern, true);
    return status_ok;
}

int tell_whether_known(const Command& command) {
    std::ostringstream unseen;
    Identifier identifier(command, unseen);
    identifier.identify_path(command.pattern, true);
    command.out << string_printf("%-9s %s\n", identifier.verdict(), command.pattern.c_str());
    return status_ok;
}

}  // namespace qova
