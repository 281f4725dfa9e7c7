// Whole files, in and out.
#include <fstream>
#include <iterator>

#include "base/log.h"
#include "steps.h"

namespace qova::demo {

// Reads and writes whole files in binary mode, so bytes pass unchanged, and reports any failure
// through fatal_error. Writing bytes is writing text under another type.
std::vector<u8> read_bytes(const path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) fatal_error("cannot read %s\n", file.c_str());
    return {std::istreambuf_iterator<char>(stream), {}};
}

void write_bytes(const path& file, std::span<const u8> bytes) {
    write_text(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void write_text(const path& file, std::string_view text) {
    std::error_code error;
    // The error is not looked at here: without the directory, opening the file fails and is
    // reported below.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream stream(file, std::ios::binary);
    // Flushing brings out a late write error, such as a full disk.
    if (!(stream << text << std::flush)) fatal_error("cannot write %s\n", file.c_str());
}

}  // namespace qova::demo
