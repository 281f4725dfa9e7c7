// Makes zip archives with the `zip` program, so that the reader is tested against another's work.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace qova {

struct ZipMember {
    std::string name;  // may have folders
    Bytes bytes;
};

// `zip` stores a member that deflating would not make smaller.
enum class ZipMethod { stored, deflated };

// Replaces the archive with one of these members, in this order.
void write_zip(const std::filesystem::path& path, const std::vector<ZipMember>& members,
               ZipMethod method = ZipMethod::deflated);

}  // namespace qova
