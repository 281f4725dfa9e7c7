#include "files/ini_file.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "files/disk.h"
#include "options/printing.h"

namespace qova {
namespace {

class IniFile final : public IniText {
public:
    explicit IniFile(FakeFileHandle& file) : file_(file) {}

    std::optional<char> next_byte() override {
        const std::optional<u8> byte = osd_file_getc(file_);
        if (!byte) return std::nullopt;
        return static_cast<char>(*byte);
    }

    bool was_cut() const override { return osd_file_read_failed(file_); }

private:
    FakeFileHandle& file_;
};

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
    IniFile text(*file);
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
