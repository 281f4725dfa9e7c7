#include "support/zip_writer.h"

#include <gtest/gtest.h>

#include "support/process.h"

namespace qova {

namespace fs = std::filesystem;

void write_zip(const fs::path& path, const std::vector<ZipMember>& members, ZipMethod method) {
    Bytes archive;
    {
        const TempDirectory workshop;
        std::string names;
        for (const ZipMember& member : members) {
            write_file(member.name, member.bytes);
            names += member.name + '\n';
        }
        write_file(".names", names);

        const std::string zip = method == ZipMethod::stored ? "zip -0" : "zip";
        const auto [status, output] = Process(zip + " -q -@ .made.zip <.names").finish();
        ASSERT_EQ(status, 0) << output;
        archive = read_file(".made.zip");
    }
    write_file(path, archive);
}

}  // namespace qova
