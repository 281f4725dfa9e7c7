// Makes zip archives with the `zip` program, so that the reader is tested against another's work.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_directory.h"

namespace qova {

struct ZipMember {
    std::string name;  // may have folders
    Bytes bytes;
};

// `zip` stores a member that deflating would not make smaller.
enum class ZipMethod { stored, deflated };

// Writing into a pipe, `zip` cannot go back to a member's local header once the data is out: the header's
// CRC is left 0, and the CRC follows the data in a descriptor. `zip -fz` writes a file with ZIP64 records
// even where the sizes need none.
enum class ZipOutput { file, pipe, zip64 };

// Replaces the archive with one of these members, in this order.
void write_zip(const std::filesystem::path& path, const std::vector<ZipMember>& members,
               ZipMethod method = ZipMethod::deflated, ZipOutput output = ZipOutput::file);

// Makes the archive give this CRC for the member wherever it gives one, as if the member's data had been
// damaged after it was packed. The archive must have no comment.
void record_zip_crc(const std::filesystem::path& path, std::string_view member, u32 crc);

}  // namespace qova
