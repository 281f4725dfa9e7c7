// The road from the emulator to files on disk. A caller names the kind of file it wants; this layer
// knows the kind's directory and extension, and the archives that may hold it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file.h"
#include "files/zip_cache.h"

namespace qova {

// Beside each kind, the file that osd_fopen's `game` and `file` name.
enum class FileKind {
    rom = 1,           // `file` in the set `game`; read only
    sample,            // `file` in the sample set `game`; read only
    nvram,             // {game}.nv
    hiscore,           // {game}.hi, while hiscore_file_allowed()
    hiscore_database,  // `file` as it is; read only
    settings,          // {game}.cfg
    input_log,         // {game}.inp, where `game` may end in .inp already
    state,             // {game}-{file}.sta, `file` being the save position
    artwork,           // `file`, loose or zipped; read only
    memory_card,       // `file`
    snapshot,          // {file}.png; write only
    history,           // `file` as it is; read only
    cheat,             // `file` as it is; writing appends, starting on a new line
    language,          // {file}.lng; read only
};

enum class FileMode { read, write };

// Null when there is no such file or it cannot be written; the user is told of the latter. Writing
// creates the kind's directory, and counts only once osd_file_close succeeds.
FileHandle osd_fopen(std::string_view game, std::string_view file, FileKind kind,
                     FileMode mode = FileMode::read);

// The input log that osd_fopen reads: a loose file, or else the member of NAME.zip in the input directory,
// which is there only when it reads whole. Without one, `unreadable` holds the archive if it failed.
FileSearch<FileHandle> find_input_log(std::string_view name);

// The places at which osd_fopen looks for the file, in order; the first, to name it to the user, is the only
// one for a memory card or a snapshot. Not for ROMs and samples, which are looked for in sets.
std::vector<std::string> osd_file_paths(std::string_view game, std::string_view file, FileKind kind);
std::string osd_file_path(std::string_view game, std::string_view file, FileKind kind);

// A file on disk that could not be used, moved to a name beside it that says so: the next run does not read
// it, and no save replaces it.
struct DamagedFile {
    std::string path;
    std::string kept_as;  // empty when it could not be moved,
    int error = 0;        // and this is why
};

// Moves the file whose bytes osd_fopen gave through the handle, which need not lie in the first place looked
// in. Nothing when the bytes came from no file on disk, or it is no longer there.
std::optional<DamagedFile> osd_set_aside_damaged(const FakeFileHandle& file);

// For ROMs and samples: the number, from 1, of the first directory after number `after` that holds
// the set `name`. For a snapshot or a memory card: 1 when it exists. Otherwise 0.
int osd_file_exists(std::string_view name, FileKind kind, int after = 0);

// Whether writing the file that `game` and `file` name would replace the one that `reading` reads, by
// whatever name or link it was reached.
bool osd_writing_replaces(const FakeFileHandle& reading, std::string_view game, std::string_view file,
                          FileKind kind);

// The input logs of the running game, or null.
inline FakeFileHandle* input_record_file = nullptr;
inline FakeFileHandle* input_playback_file = nullptr;
// Set once a cheat was switched on.
inline bool cheat_used = false;

// A loaded table would make an input log play differently, and a cheat's scores are not earned.
bool hiscore_file_allowed();

}  // namespace qova
