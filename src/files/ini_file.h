// The option registry's values, read from and written to ini files.
#pragma once

#include <string>

#include "options/registry.h"

namespace qova {

// A file that does not exist holds no options, and is no failure. One that is not a regular file, such as
// a directory, a pipe or a device, is not read, and the user is told why. One that is there but cannot be
// read is told too (files/read_failures.h): its lines before a read that failed are read, the line that the
// failure cut is not. False for these and for a bad line that stops the reading.
bool rc_parse_file(rc_struct& registry, const std::string& path, int priority, OnBadLine on_bad_line);
// The same, announced on standard error.
bool rc_load(rc_struct& registry, const std::string& path, int priority, OnBadLine on_bad_line);

enum class IniSave { replace, append };

// On failure the old file stays, and the user is told.
[[nodiscard]] bool rc_save(rc_struct& registry, const std::string& path, IniSave how);

}  // namespace qova
