#include "files/ini_file.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "files/disk.h"
#include "options/printing.h"

namespace qova {
namespace {

// The text up to a read that failed, less the line that the failure cut: that holds what the player did not
// write.
std::string read_ini_text(FakeFileHandle& file) {
    std::string text;
    std::array<u8, 4096> piece;
    while (const size_t count = osd_file_read(file, piece)) text.append(piece.begin(), piece.begin() + count);
    if (osd_file_read_failed(file)) text.erase(text.rfind('\n') + 1);
    return text;
}

}  // namespace

bool rc_parse_file(rc_struct& registry, const std::string& path, int priority, OnBadLine on_bad_line) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return true;
    // A device's text may never end, and a pipe may wait for good on a writer.
    if (!fs::is_regular_file(status)) {
        std::fprintf(stderr, "error: %s is not read: %s\n", path.c_str(), why_not_readable(path).c_str());
        return false;
    }
    const FileHandle file = open_disk_file(path);
    if (!file) return false;
    std::istringstream text(read_ini_text(*file));
    const bool parsed = rc_parse_stream(registry, text, path, priority, on_bad_line);
    return parsed && !osd_file_read_failed(*file);
}

bool rc_load(rc_struct& registry, const std::string& path, int priority, OnBadLine on_bad_line) {
    std::fprintf(stderr, "info: trying to parse: %s\n", path.c_str());
    return rc_parse_file(registry, path, priority, on_bad_line);
}

bool rc_save(rc_struct& registry, const std::string& path, IniSave how) {
    std::ostringstream text;
    if (!rc_dump(registry, text, path)) return false;
    FileHandle file = replace_disk_file(path);
    if (!file) return false;
    if (how == IniSave::append) file->replacement->keep_old_lines();
    osd_file_write(*file, text.view());
    return osd_file_close(std::move(file));
}

}  // namespace qova
