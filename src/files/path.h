// Taking a path apart. '/', '\' and ':' all separate its parts.
#pragma once

#include <string>
#include <string_view>

namespace qova {

// What follows the last separator: "roms/mslug.zip" gives "mslug.zip".
constexpr std::string_view path_basename(std::string_view path) {
    const size_t separator = path.find_last_of("/\\:");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// Up to and with the last separator: "roms/mslug.zip" gives "roms/".
constexpr std::string_view osd_dirname(std::string_view path) {
    return path.substr(0, path.size() - path_basename(path).size());
}

// Without the file name's extensions: "old.roms/a.b.c" gives "old.roms/a".
constexpr std::string_view osd_newname(std::string_view path) {
    return path.substr(0, path.find('.', osd_dirname(path).size()));
}

// A plain name finds an archive's member in any of its folders. With this prefix it finds only the one that
// lies in none.
constexpr std::string_view top_level_prefix = "./";

inline std::string top_level_name(std::string_view name) {
    return std::string(top_level_prefix).append(name);
}

}  // namespace qova
