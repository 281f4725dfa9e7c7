/*
 * Builds archives by running `zip` on files in a temporary directory, and changes recorded CRCs by
 * walking an archive's central directory. Both functions hold the whole archive in memory and
 * write it out last, so a failed assertion returns with the file at the path untouched.
 */
#include "support/zip_writer.h"

#include <gtest/gtest.h>

#include "base/bits.h"
#include "support/process.h"

namespace qova {

namespace fs = std::filesystem;

void write_zip(const fs::path& path, const std::vector<ZipMember>& members, ZipMethod method,
               ZipOutput output) {
    // Declared outside the block, since the made file goes away with the workshop.
    Bytes archive;
    {
        const TempDirectory workshop;
        std::string names;
        for (const ZipMember& member : members) {
            write_file(member.name, member.bytes);
            // `zip -@` reads one name from each line, which also sets the members' order.
            names += member.name + '\n';
        }
        write_file(".names", names);

        std::string zip = method == ZipMethod::stored ? "zip -0" : "zip";
        if (output == ZipOutput::zip64) zip += " -fz";
        const std::string into = output == ZipOutput::pipe ? "- <.names | cat >" : "<.names ";
        const auto [status, output_text] = Process(zip + " -q -@ " + into + ".made.zip").finish();
        ASSERT_EQ(status, 0) << output_text;
        archive = read_file(".made.zip");
    }
    write_file(path, archive);
}

void record_zip_crc(const fs::path& path, std::string_view member, u32 crc) {
    constexpr size_t end_record_size = 22, directory_entry_size = 46;
    constexpr u16 has_data_descriptor = 0x08;
    Bytes archive = read_file(path);
    ASSERT_GE(archive.size(), end_record_size);
    // Without an archive comment, the end record is exactly the last 22 bytes.
    const u8* end_record = &archive[archive.size() - end_record_size];
    size_t entry = load_le<u32>(end_record + 16);
    for (int count = load_le<u16>(end_record + 10); count > 0; --count) {
        ASSERT_LE(entry + directory_entry_size, archive.size());
        u8* fields = &archive[entry];
        const u16 name_length = load_le<u16>(fields + 28);
        if (std::string_view(reinterpret_cast<const char*>(fields + directory_entry_size), name_length) ==
            member) {
            store_le<u32>(fields + 16, crc);
            u8* local_header = &archive.at(load_le<u32>(fields + 42));
            // Where a descriptor follows the data, the header's own field stays as it is.
            if (!(load_le<u16>(local_header + 6) & has_data_descriptor))
                store_le<u32>(local_header + 14, crc);
        }
        // A name of 8 bytes with no extra field or comment moves on by 46 + 8 = 54.
        entry += directory_entry_size + name_length + load_le<u16>(fields + 30) + load_le<u16>(fields + 32);
    }
    write_file(path, archive);
}

}  // namespace qova
