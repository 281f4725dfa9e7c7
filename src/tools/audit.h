// Checks a game's ROM set on disk against its definition, without loading it.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "files/zip_cache.h"
#include "machine/game_record.h"

namespace qova {

// Bits, so that those of a set's files can be gathered.
enum AuditStatus : u32 {
    AUDIT_CORRECT = 0x01,
    AUDIT_NEEDS_REDUMP = 0x02,  // it is the dump that is known to be bad
    AUDIT_NOT_FOUND = 0x04,
    AUDIT_NOT_FOUND_NO_DUMP = 0x08,
    AUDIT_BAD_CHECKSUM = 0x10,
    AUDIT_BAD_LENGTH = 0x40,
    AUDIT_NO_GOOD_DUMP = 0x80,  // it is there, but there is nothing to compare it with
};

struct AuditRecord {
    std::string name;
    size_t expected_length = 0;
    size_t found_length = 0;
    u32 expected_crc = 0;
    u32 found_crc = 0;
    AuditStatus status = AUDIT_NOT_FOUND;
    std::optional<ZipDamage> damage;           // of the copy that was not good enough to count as found
    std::optional<UnreadableFile> unreadable;  // of the copy that could not be read, which counts as none
};

enum class SetVerdict {
    correct,
    not_found,
    incorrect,
    only_shared_files,  // all that is there belongs to the parent too
    best_available,     // only bad or unknown dumps are wrong
};

// A record for each file of the definition; none when the set is not on disk.
std::vector<AuditRecord> audit_rom_set(const GameRecord& game);

// Writes a line to `report` for each file that is not correct.
SetVerdict verify_rom_set(const GameRecord& game, std::ostream& report);

bool rom_set_missing(const GameRecord& game);
bool crc_in_rom_set(const GameRecord& game, u32 crc);

// The names of the game's samples that are missing, and the verdict on them.
std::vector<std::string> audit_sample_set(const GameRecord& game);
SetVerdict verify_sample_set(const GameRecord& game, std::ostream& report);

}  // namespace qova
