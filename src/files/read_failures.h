// The files that are there but could not be read in this run: a mode that keeps the user out, or a read that
// failed part way, as on a failing disk. A reader goes on as if such a file were missing. What it then holds
// is not what the file holds, so the file is never saved over: it stays as it was, for the player to rescue.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace qova {

// A file or an archive that is there, but could not be read in this run.
struct UnreadableFile {
    std::string path;
    int error = 0;  // the errno of the read

    // The system's words for the error: "Permission denied".
    std::string reason() const;
};

// For the reports: "roms/set/p1.rom: Permission denied".
std::string describe(const UnreadableFile& file);

// Tells the user, once a file, on standard error: "error: could not read PATH: REASON".
void report_read_failure(const std::string& path, int error);

// The read that failed on the file in this run, by whatever name or link it is reached; nothing when none
// did.
std::optional<UnreadableFile> read_failure_of(const std::string& path);

// Whether a read failure was told while it lived. What a reader says of the failure belongs on the line after
// that one; what would only say the same again is left out.
class ReadFailureWatch {
public:
    ReadFailureWatch();
    bool told_one() const;

private:
    size_t told_before_;
};

// Whether any read has failed since the program started. The run then ends with status 1.
bool any_read_failed();

// A new run reads its files anew.
void forget_read_failures();

}  // namespace qova
