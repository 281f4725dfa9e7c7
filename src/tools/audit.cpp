/*
 * Compares the ROM files that a game's definition asks for with those on disk and sums the result
 * up as a verdict. audit_files makes one AuditRecord per file: find_in_ancestry looks for it in
 * the game's set and then in its parents', and judge_file turns the outcome into a status. The
 * verdicts come from those records, either by gathering their status bits or by counting the files
 * that a clone does not share. audit_rom_set and verify_rom_set first ask set_is_on_disk, so an
 * absent set gives no records instead of a list of missing files.
 */
#include "tools/audit.h"

#include <algorithm>
#include <ostream>

#include "base/text.h"
#include "files/open.h"
#include "files/sets.h"
#include "rom/rom_definition.h"

namespace qova {
namespace {

// A clone's files may all lie with its original's. The BIOS set alone makes no game present.
bool set_is_on_disk(const GameRecord& game) {
    const GameRecord* original = game.original_game();
    return osd_file_exists(game.short_name, FileKind::rom) ||
           (original && osd_file_exists(original->short_name, FileKind::rom));
}

// The game's own set is searched first, then its parent's and so on up the chain, until merge
// tells that the search can end. The result also carries the damage or unreadable state of a copy
// that did not count, so that it can still be reported.
FileSearch<std::optional<FileChecksum>> find_in_ancestry(const GameRecord& game, const RomEntry& rom) {
    FileSearch<std::optional<FileChecksum>> search;
    for (const GameRecord* set = &game; set; set = set->parent_set()) {
        if (search.merge(osd_file_find_crc(set->short_name, rom_search_name(rom), rom.crc))) break;
    }
    return search;
}

// The order of the tests matters. A checksum of 0 in the definition means that no good dump is
// known, so a missing file is then AUDIT_NOT_FOUND only if it is required. Length comes before
// checksum, so a file of the wrong size is not reported as a bad checksum. A file whose checksum
// is the exact complement of the expected one is a known bad dump: 1234abcd expected and edcb5432
// found gives AUDIT_NEEDS_REDUMP.
AuditStatus judge_file(const RomFile& rom, const std::optional<FileChecksum>& found) {
    const u32 crc = rom.entry.crc;
    if (!found) return crc != 0 || rom_is_required(rom.entry) ? AUDIT_NOT_FOUND : AUDIT_NOT_FOUND_NO_DUMP;
    if (found->length != rom.length) return AUDIT_BAD_LENGTH;
    if (found->crc == crc) return AUDIT_CORRECT;
    if (crc == 0) return AUDIT_NO_GOOD_DUMP;
    return found->crc == ~crc ? AUDIT_NEEDS_REDUMP : AUDIT_BAD_CHECKSUM;
}

std::vector<AuditRecord> audit_files(const GameRecord& game, RomModule definition) {
    std::vector<AuditRecord> records;
    for (const RomFile& rom : romdef_files(definition)) {
        const auto [found, damage, unreadable] = find_in_ancestry(game, rom.entry);
        // Without a file the found length is 0 and the found checksum repeats the expected one, so
        // the status has to tell that it is missing. Notes on rejected copies are dropped when
        // another copy counted as found.
        records.push_back({.name = rom.entry.name,
                           .expected_length = rom.length,
                           .found_length = found ? found->length : 0,
                           .expected_crc = rom.entry.crc,
                           .found_crc = found ? found->crc : rom.entry.crc,
                           .status = judge_file(rom, found),
                           .damage = found ? std::nullopt : damage,
                           .unreadable = found ? std::nullopt : unreadable});
    }
    return records;
}

// Files without a checksum can be told apart only by their names.
bool is_in_definition(const AuditRecord& record, RomModule definition) {
    return std::ranges::any_of(definition, [&](const RomEntry& entry) {
        return entry.kind == ROM_LOAD && entry.crc == record.expected_crc &&
               (entry.crc != 0 || equal_ignoring_case(entry.name, record.name));
    });
}

// A cartridge that is laid out from its files shares only the board's: its own may be named like its
// parent's.
std::vector<RomEntry> shared_definition(const GameRecord& game) {
    if (game.cartridge != CartridgeLayout::recorded) return {game.rom_list.begin(), game.rom_list.end()};
    // For a recorded cartridge the parent's whole definition is shared. Without a parent nothing
    // is, and each file counts as the game's own.
    return game.parent_set() ? game_rom_definition(*game.parent_set()).entries : std::vector<RomEntry>{};
}

// The files that the game does not share with its parent.
struct OwnFiles {
    int expected = 0;
    int found = 0;
};

OwnFiles count_own_files(const GameRecord& game, std::span<const AuditRecord> records) {
    const std::vector<RomEntry> shared = shared_definition(game);
    OwnFiles own;
    for (const AuditRecord& record : records) {
        if (is_in_definition(record, shared)) continue;
        ++own.expected;
        // A file that is there counts even with a wrong length or checksum: the question is
        // whether the clone's own files are present, not whether they are good.
        if (!(record.status & (AUDIT_NOT_FOUND | AUDIT_NOT_FOUND_NO_DUMP))) ++own.found;
    }
    return own;
}

// A cartridge that is laid out from its files has none in its definition when none are on disk.
bool lacks_own_files(const GameRecord& game, std::span<const AuditRecord> records) {
    if (!game.clone_of) return false;
    const OwnFiles own = count_own_files(game, records);
    // A recorded clone whose files are all shared expects none of its own, so it lacks nothing and
    // goes on to be checked in full.
    return own.found == 0 && (own.expected > 0 || game.cartridge != CartridgeLayout::recorded);
}

std::string describe_fault(const AuditRecord& record) {
    // A file that is there but cannot be read counts as none, and is told as what it is.
    const char* not_found = missing_verdict(record.unreadable);
    switch (record.status) {
    case AUDIT_NEEDS_REDUMP: return "ROM NEEDS REDUMP";
    case AUDIT_NOT_FOUND: return string_printf("%08x %s", record.expected_crc, not_found);
    case AUDIT_NOT_FOUND_NO_DUMP: return string_printf("%s - NO GOOD DUMP KNOWN", not_found);
    case AUDIT_BAD_CHECKSUM:
        return string_printf("%08x INCORRECT CHECKSUM: %08x", record.expected_crc, record.found_crc);
    case AUDIT_BAD_LENGTH:
        return string_printf("%08x INCORRECT LENGTH: %8zu", record.expected_crc, record.found_length);
    case AUDIT_NO_GOOD_DUMP: return "NO GOOD DUMP KNOWN";
    case AUDIT_CORRECT: break;
    }
    return {};
}

// Where the copy lies that did not count, and what was wrong with it.
std::string describe_copy(const AuditRecord& record) {
    const std::string notes = add_passed_copies("", record.unreadable, record.damage);
    return notes.empty() ? "" : " (" + notes + ")";
}

// No line end is added here, so each line must bring its own.
void report_lines(const GameRecord& game, std::span<const std::string> lines, std::ostream& report) {
    for (const std::string& line : lines) report << string_printf("%-8s: ", game.short_name) << line;
}

}  // namespace

std::vector<AuditRecord> audit_rom_set(const GameRecord& game) {
    if (!set_is_on_disk(game)) return {};
    return audit_files(game, game_rom_definition(game).entries);
}

SetVerdict verify_rom_set(const GameRecord& game, std::ostream& report) {
    // A game without ROMs has nothing to find, so this must come before the look at the disk.
    if (game.rom_list.empty()) return SetVerdict::correct;
    if (!set_is_on_disk(game)) return SetVerdict::not_found;
    const RomDefinition definition = game_rom_definition(game);
    const std::vector<AuditRecord> records = audit_files(game, definition.entries);
    // Returns before anything is written, so a clone with only its parent's files leaves the
    // report untouched.
    if (lacks_own_files(game, records)) return SetVerdict::only_shared_files;

    report_lines(game, definition.errors, report);
    report_lines(game, definition.warnings, report);
    u32 statuses = 0;
    for (const AuditRecord& record : records) {
        statuses |= record.status;
        if (record.status == AUDIT_CORRECT) continue;
        report << string_printf("%-8s: %-12s %7zu bytes %s%s\n", game.short_name, record.name.c_str(),
                                record.expected_length, describe_fault(record).c_str(),
                                describe_copy(record).c_str());
    }
    // Known bad dumps, and files for which no good dump is known, do not make a set incorrect.
    // Statuses 01 and 80 gather to 81, which passes this test but not the one for flawless, and
    // the verdict is best_available.
    if (!definition.errors.empty() || statuses & (AUDIT_NOT_FOUND | AUDIT_BAD_CHECKSUM | AUDIT_BAD_LENGTH)) {
        return SetVerdict::incorrect;
    }
    const bool flawless = definition.warnings.empty() && !(statuses & ~AUDIT_CORRECT);
    return flawless ? SetVerdict::correct : SetVerdict::best_available;
}

bool rom_set_missing(const GameRecord& game) {
    if (!game.clone_of) return !osd_file_exists(game.short_name, FileKind::rom);
    if (game.rom_list.empty()) return false;
    // With nothing on disk audit_rom_set gives no records, so the count is 0 and the set is
    // missing.
    return count_own_files(game, audit_rom_set(game)).found == 0;
}

bool crc_in_rom_set(const GameRecord& game, u32 crc) {
    return std::ranges::any_of(game_rom_definition(game).entries, [&](const RomEntry& entry) {
        return entry.kind == ROM_LOAD && entry.crc == crc;
    });
}

// No sound chip that a board can declare plays samples from files, so none can be missing.
std::vector<std::string> audit_sample_set(const GameRecord&) {
    return {};
}

SetVerdict verify_sample_set(const GameRecord& game, std::ostream& report) {
    const std::vector<std::string> missing = audit_sample_set(game);
    for (const std::string& name : missing) {
        report << string_printf("%-8s: %s NOT FOUND\n", game.short_name, name.c_str());
    }
    return missing.empty() ? SetVerdict::correct : SetVerdict::incorrect;
}

}  // namespace qova
