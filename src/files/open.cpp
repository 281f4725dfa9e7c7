/*
 * Turns a game, a file name and a kind into an open handle. osd_fopen checks the kind and passes
 * it to open_for_reading or open_for_writing; both rely on locate, which holds the naming rules,
 * so that the path queries and osd_writing_replaces agree with what is opened. Reading tries loose
 * files in order, and for artwork and input logs then a zip archive, while ROMs and samples are
 * left to the set search. Writing picks one directory, creates it if need be, and returns a
 * replacement that changes the old file only when it is committed or put in place.
 */
#include "files/open.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "base/log.h"
#include "base/text.h"
#include "files/directories.h"
#include "files/disk.h"
#include "files/sets.h"
#include "files/zip_cache.h"

namespace qova {
namespace {

// The paths at which a file may lie, in the order in which they are tried.
struct Location {
    std::vector<std::string> directories;  // none: the name is the whole path
    std::string name;

    // Gives at least one path, which osd_file_path relies on when it takes the first. No check is
    // made that a file is there.
    std::vector<std::string> paths() const {
        if (directories.empty()) return {name};
        std::vector<std::string> paths;
        for (const std::string& directory : directories) paths.push_back(join_path(directory, name));
        return paths;
    }
};

// A directory may also go by its name with ".zip" or ".zif" added. These are no archives.
std::vector<std::string> forms_of(const std::string& directory) {
    // The plain name must stay first: it is the first one tried, and directory_for_writing falls
    // back to it when none of the forms exists.
    return {directory, directory + ".zip", directory + ".zif"};
}

// A log may also be named with its extension.
std::string log_name(std::string_view name) {
    constexpr std::string_view extension = ".inp";
    // Both run and run.inp become run, so that locate can add the extension without making
    // run.inp.inp.
    return std::string(name.ends_with(extension) ? name.substr(0, name.size() - extension.size()) : name);
}

// Some kinds are named after the game, some after the file, and a state after both: game abc with
// file 1 gives abc-1.sta. A kind that falls to the default, such as a cheat file, uses the file
// argument as its whole path.
Location locate(const std::string& game, const std::string& file, FileKind kind) {
    const PathOptions& paths = path_options;
    switch (kind) {
    case FileKind::nvram: return {forms_of(paths.nvram_directory), game + ".nv"};
    case FileKind::hiscore: return {forms_of(paths.hiscore_directory), game + ".hi"};
    case FileKind::settings: return {forms_of(paths.cfg_directory), game + ".cfg"};
    case FileKind::input_log: return {forms_of(paths.input_directory), log_name(game) + ".inp"};
    case FileKind::state: return {forms_of(paths.state_directory), game + '-' + file + ".sta"};
    case FileKind::artwork: return {forms_of(paths.artwork_directory), file};
    case FileKind::memory_card: return {{paths.memcard_directory}, file};
    case FileKind::snapshot: return {{paths.snapshot_directory}, file + ".png"};
    case FileKind::language: return {{}, file + ".lng"};
    default: return {{}, file};
    }
}

bool is_writable(FileKind kind) {
    return kind == FileKind::nvram || kind == FileKind::hiscore || kind == FileKind::settings ||
           kind == FileKind::input_log || kind == FileKind::state || kind == FileKind::memory_card ||
           kind == FileKind::snapshot || kind == FileKind::cheat;
}

// The player's saves, which a reader takes either whole or not at all: a read that fails part way leaves the
// reader as it leaves it with no file, not with half of one.
bool is_read_whole(FileKind kind) {
    // Input logs and cheat files are writable too but do not belong here: their loose files stay
    // on the disk handle and are read as they go.
    return kind == FileKind::nvram || kind == FileKind::hiscore || kind == FileKind::settings ||
           kind == FileKind::state || kind == FileKind::memory_card;
}

// The result has no stream, so calls that need one, such as osd_file_getc and osd_file_tell, give
// nothing for it. The disk file is closed on return.
FileHandle read_whole(FileHandle file) {
    std::vector<u8> bytes(std::min(osd_file_size(*file), largest_whole_file));
    // The read may give fewer bytes than the size promised, and the zeros left over at the end
    // must not pass for contents.
    bytes.resize(osd_file_read(*file, bytes));
    if (osd_file_read_failed(*file)) return nullptr;
    FileHandle whole = open_memory_file(std::move(bytes));
    // Kept so that osd_set_aside_damaged can still find the file on disk.
    whole->path = std::move(file->path);
    return whole;
}

FileHandle open_first(const Location& location) {
    for (const std::string& path : location.paths()) {
        if (FileHandle handle = open_disk_file(path)) return handle;
    }
    return nullptr;
}

// A missing archive gives an entirely empty result. If the archive is there but yields no member,
// the damage or the unreadable file that the search met is handed on, so that a caller can tell
// the cases apart.
FileSearch<FileHandle> open_member(const std::string& directory, const std::string& archive_stem,
                                   std::string_view member) {
    const std::string archive = join_path(directory, archive_stem + ".zip");
    std::error_code error;
    if (!std::filesystem::exists(archive, error)) return {};
    FileSearch<std::optional<ZipMemberData>> found = load_zipped_file(archive, member);
    if (!found.found) return {nullptr, std::move(found.damage), std::move(found.unreadable)};
    // No CRC is passed on, so osd_file_crc gives 0 for such a handle.
    return {open_memory_file(std::move(found.found->bytes))};
}

FileHandle open_zipped_artwork(const std::string& game, const std::string& file) {
    const std::string& directory = path_options.artwork_directory;
    // For abc.png in game g this looks in abc.zip and then in g.zip. A name without a dot is used
    // whole, since substr then takes everything up to the end.
    FileHandle handle = open_member(directory, file.substr(0, file.rfind('.')), file).found;
    return handle ? std::move(handle) : open_member(directory, game, file).found;
}

FileHandle open_for_reading(const std::string& game, const std::string& file, FileKind kind) {
    if (kind == FileKind::rom) return open_rom_in_set(game, file);
    if (kind == FileKind::sample) return open_sample_in_set(game, file);
    if (kind == FileKind::snapshot) {
        error_log_printf("osd_fopen: type %02x read not supported\n", static_cast<unsigned>(kind));
        return nullptr;
    }
    // Has to come before the general path below, which would find loose logs but not zipped ones.
    if (kind == FileKind::input_log) return find_input_log(game).found;
    const Location location = locate(game, file, kind);
    FileHandle handle = open_first(location);
    if (kind == FileKind::language) {
        // The log shows the low 32 bits of the stream's address, or zero when the file was not
        // opened.
        const auto stream = reinterpret_cast<std::uintptr_t>(handle ? handle->file.get() : nullptr);
        error_log_printf("fopen %s = %08x\n", location.name.c_str(), static_cast<u32>(stream));
    }
    // A save that opens but fails while it is read gives null here, and the remaining paths are
    // not tried. The moves are needed because a conditional expression would otherwise copy the
    // handle, which cannot be copied.
    if (handle) return is_read_whole(kind) ? read_whole(std::move(handle)) : std::move(handle);
    return kind == FileKind::artwork ? open_zipped_artwork(game, file) : nullptr;
}

// The first form of the kind's directory that exists, or else the plain one; empty for a kind without one.
std::string directory_for_writing(const Location& location) {
    for (const std::string& form : location.directories) {
        std::error_code absent;
        // An empty form means the current directory, which is_directory would deny. If only
        // nvram.zip exists as a directory, it is chosen over creating nvram.
        if (form.empty() || std::filesystem::is_directory(form, absent)) return form;
    }
    return location.directories.empty() ? "" : location.directories.front();
}

FileHandle open_for_writing(const std::string& game, const std::string& file, FileKind kind) {
    if (!is_writable(kind)) {
        error_log_printf("osd_fopen: type %02x write not supported\n", static_cast<unsigned>(kind));
        return nullptr;
    }
    const Location location = locate(game, file, kind);
    const std::string directory = directory_for_writing(location);
    const std::string path = join_path(directory, location.name);
    std::error_code error;
    // The directory must be there before a file can be written in it; one that exists already is
    // no error. An empty name is the current directory and needs no creating.
    if (!directory.empty()) std::filesystem::create_directories(directory, error);
    if (error) {
        report_write_failure(path, error.value());
        return nullptr;
    }
    FileHandle handle = replace_disk_file(path);
    // Requested here, before the caller gets the handle and can write to it.
    if (handle && kind == FileKind::cheat) handle->replacement->keep_old_lines();
    return handle;
}

}  // namespace

FileHandle osd_fopen(std::string_view game, std::string_view file, FileKind kind, FileMode mode) {
    // The test relies on rom being the first and language the last of the kinds, so a new kind has
    // to be placed between them.
    if (kind < FileKind::rom || kind > FileKind::language) {
        error_log_printf("osd_fopen(): unknown filetype %02x\n", static_cast<unsigned>(kind));
        return nullptr;
    }
    // Applies to reading and writing alike, so while scores are not allowed they are neither
    // loaded nor saved.
    if (kind == FileKind::hiscore && !hiscore_file_allowed()) return nullptr;
    const auto open = mode == FileMode::read ? open_for_reading : open_for_writing;
    return open(std::string(game), std::string(file), kind);
}

FileSearch<FileHandle> find_input_log(std::string_view name) {
    const Location location = locate(std::string(name), {}, FileKind::input_log);
    if (FileHandle loose = open_first(location)) return {std::move(loose)};
    // For run.inp this looks for the member run.inp in run.zip, in the plain input directory only
    // and not in its .zip and .zif forms.
    return open_member(path_options.input_directory, log_name(name), location.name);
}

std::vector<std::string> osd_file_paths(std::string_view game, std::string_view file, FileKind kind) {
    return locate(std::string(game), std::string(file), kind).paths();
}

std::string osd_file_path(std::string_view game, std::string_view file, FileKind kind) {
    return osd_file_paths(game, file, kind).front();
}

std::optional<DamagedFile> osd_set_aside_damaged(const FakeFileHandle& file) {
    std::error_code error;
    // The path is empty for a handle that came from an archive or is being written, and the file
    // itself may be gone by now. In these cases there is nothing to rename.
    if (file.path.empty() || !std::filesystem::is_regular_file(file.path, error)) return std::nullopt;

    DamagedFile damaged = {.path = file.path};
    std::string kept_as = damaged.path + ".damaged";
    // If a.nv.damaged is taken, a.nv.damaged-2 is tried, then a.nv.damaged-3, and so on, because
    // rename would replace an earlier copy. symlink_status does not follow links, so a link that
    // leads nowhere also counts as taken.
    for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(kept_as, error)); ++copy) {
        kept_as = string_printf("%s.damaged-%d", damaged.path.c_str(), copy);
    }
    std::filesystem::rename(damaged.path, kept_as, error);
    if (error) {
        damaged.error = error.value();
    } else {
        damaged.kept_as = kept_as;
    }
    return damaged;
}

int osd_file_exists(std::string_view name, FileKind kind, int after) {
    switch (kind) {
    case FileKind::rom: return find_set_directory(rom_directories(), name, after);
    case FileKind::sample: return find_set_directory(sample_directories(), name, after);
    case FileKind::snapshot:
    case FileKind::memory_card: {
        std::error_code error;
        // The name goes in as the file, since the paths of these two kinds do not depend on the
        // game.
        return std::filesystem::exists(osd_file_path({}, name, kind), error) ? 1 : 0;
    }
    default: return 0;
    }
}

bool osd_writing_replaces(const FakeFileHandle& reading, std::string_view game, std::string_view file,
                          FileKind kind) {
    const Location location = locate(std::string(game), std::string(file), kind);
    std::string path = join_path(directory_for_writing(location), location.name);
    // Writing creates the directories that are not there yet; a ".." after them leads where it will then.
    std::error_code error;
    // With new/../a.inp and no directory new, stat would fail now although writing would reach
    // a.inp. weakly_canonical resolves the part that exists and shortens the rest by its text.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (!error) path = resolved;
    struct stat read_status;
    struct stat write_status;
    // Device and inode are compared rather than paths, so the same file is recognised through
    // links and other spellings. A handle without a read stream, or a target that does not exist
    // yet, gives false.
    return reading.file && fstat(fileno(reading.file.get()), &read_status) == 0 &&
           stat(path.c_str(), &write_status) == 0 && read_status.st_dev == write_status.st_dev &&
           read_status.st_ino == write_status.st_ino;
}

bool hiscore_file_allowed() {
    // One of the three is enough to refuse: a recording, a playback, or a cheat that was used.
    return !input_record_file && !input_playback_file && !cheat_used;
}

}  // namespace qova
