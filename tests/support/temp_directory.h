// A fresh directory that is the current one for as long as it lives, so that "roms", "cfg" and the
// other default paths lie inside it; and short ways to put files there and read them back.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace qova {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

using Bytes = std::vector<u8>;

Bytes bytes_of(std::string_view text);

// Creates the directories on the way, and makes the file layer look at the disk anew.
void write_file(const std::filesystem::path& path, std::span<const u8> bytes);
void write_file(const std::filesystem::path& path, std::string_view text);

// Empty when there is no such file.
Bytes read_file(const std::filesystem::path& path);
std::string read_text_file(const std::filesystem::path& path);

}  // namespace qova
