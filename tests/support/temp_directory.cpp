/*
 * Switches the process to a new directory under the system's temporary path and back again, and
 * reads and writes whole files. Moving there and writing a file both make the file layer forget
 * where it found sets, as earlier answers may no longer hold.
 */
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/log.h"
#include "files/sets.h"

namespace qova {

namespace fs = std::filesystem;

TempDirectory::TempDirectory() : previous_(fs::current_path()) {
    std::string name = fs::temp_directory_path() / "qova-test-XXXXXX";
    // mkdtemp replaces the X's in place, so name is the real path afterwards.
    if (!mkdtemp(name.data())) fatal_error("Cannot create %s\n", name.c_str());
    path_ = name;
    fs::current_path(path_);
    forget_set_places();
}

TempDirectory::~TempDirectory() {
    // Goes back first, so that the process is not left in a deleted directory.
    fs::current_path(previous_);
    fs::remove_all(path_);
}

Bytes bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

void write_file(const fs::path& path, std::span<const u8> bytes) {
    write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void write_file(const fs::path& path, std::string_view text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushed here so that a failed write shows in the check below.
    file << text << std::flush;
    EXPECT_TRUE(file.good()) << "cannot write " << path;
    forget_set_places();
}

Bytes read_file(const fs::path& path) {
    return bytes_of(read_text_file(path));
}

std::string read_text_file(const fs::path& path) {
    std::ostringstream text;
    // A file that cannot be opened adds nothing, which leaves the text empty.
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

}  // namespace qova
