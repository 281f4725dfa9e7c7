#include "support/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qova {

namespace fs = std::filesystem;

void write_zip(const fs::path& path, const std::vector<ZipMember>& members, ZipMethod method) {
    Bytes archive;
    {
        const TempDirectory workshop;
        for (const ZipMember& member : members) write_file(member.name, member.bytes);
        std::FILE* names =
            popen(method == ZipMethod::stored ? "zip -q -0 -@ .made.zip" : "zip -q -@ .made.zip", "w");
        ASSERT_NE(names, nullptr);
        for (const ZipMember& member : members) std::fprintf(names, "%s\n", member.name.c_str());
        ASSERT_EQ(pclose(names), 0) << "the zip program failed";
        archive = read_file(".made.zip");
    }
    write_file(path, archive);
}

}  // namespace qova
