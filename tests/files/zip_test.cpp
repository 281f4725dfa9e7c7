// Reading zip archives, whole and damaged.
#include <gmock/gmock.h>

#include <random>

#include "base/bits.h"
#include "files/zip_cache.h"
#include "support/log_capture.h"
#include "support/zip_writer.h"

namespace qova {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;

// Bytes that deflate to about half their size.
Bytes half_random_bytes(size_t count) {
    std::minstd_rand random;
    Bytes bytes(count);
    for (u8& byte : bytes) byte = random() >> 8 & 0x0f;
    return bytes;
}

constexpr size_t end_record_size = 22;
constexpr u32 check_crc = 0xcbf43926;  // of "123456789"

class Zip : public testing::Test {
protected:
    TempDirectory directory;
};

TEST_F(Zip, MembersAreFoundByNameOrChecksum) {
    const Bytes large = half_random_bytes(300000);
    for (const ZipMethod method : {ZipMethod::stored, ZipMethod::deflated}) {
        write_zip("a.zip", {{"ROMS/Game/P1.ROM", large}, {"p1.rom", bytes_of("123456789")}, {"empty", {}}},
                  method);
        EXPECT_EQ(load_zipped_file("a.zip", "p1.rom"), large);
        EXPECT_EQ(load_zipped_file("a.zip", "empty"), Bytes{});
        EXPECT_EQ(load_zipped_file("a.zip", "cbf43926"), bytes_of("123456789"));
        EXPECT_FALSE(load_zipped_file("a.zip", "CBF43926"));
        EXPECT_FALSE(load_zipped_file("a.zip", "00000000"));

        EXPECT_EQ(zip_find_crc("a.zip", "p1.rom", check_crc).value().length, large.size());
        EXPECT_THAT(zip_find_crc("a.zip", "other", check_crc).value(), FieldsAre(9, check_crc));
        EXPECT_FALSE(zip_find_crc("a.zip", "other", 0));
    }
}

TEST_F(Zip, EndRecordIsFoundBeforeALongComment) {
    write_zip("a.zip", {{"a", bytes_of("text")}});
    Bytes archive = read_file("a.zip");
    store_le<u16>(&archive[archive.size() - 2], 3000);
    archive.resize(archive.size() + 3000, 'c');
    write_file("a.zip", archive);
    EXPECT_EQ(load_zipped_file("a.zip", "a"), bytes_of("text"));
}

TEST_F(Zip, EachKindOfDamageHasItsMessage) {
    enum Record { end, entry };
    const struct {
        Record record;
        size_t field;
        u16 value;
        const char* logged;
    } cases[] = {
        {end, 0, 0, "Reading ECD"},
        {end, 4, 1, "Cannot span disks"},
        {end, 14, 0x7fff, "Reading central directory"},
        {entry, 28, 0xffff, "Invalid filename length in directory"},
        {entry, 6, 21, "Version too new"},
        {entry, 6, 0x0314, "OS not supported"},
        {entry, 10, 12, "Compression method unsupported"},
        {entry, 10, 0, "Wrong uncompressed size in store compression"},
        {entry, 44, 1, "Reading header"},
        {entry, 20, 10, "compressed size too small"},
        {entry, 22, 0x7fff, "zip size mismatch"},
        {entry, 24, 999, "zip size mismatch"},
        {entry, 24, 1001, "zip size mismatch"},
        {entry, 26, 0xffff, "zip size mismatch"},
    };
    write_zip("a.zip", {{"a", half_random_bytes(1000)}});
    const Bytes whole = read_file("a.zip");
    const size_t end_start = whole.size() - end_record_size;
    const size_t starts[] = {end_start, load_le<u32>(&whole[end_start + 16])};

    for (const auto& [record, field, value, logged] : cases) {
        Bytes damaged = whole;
        store_le<u16>(&damaged[starts[record] + field], value);
        write_file("a.zip", damaged);
        LogCapture log;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(load_zipped_file("a.zip", "a")) << logged;
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("Error in zipfile a.zip\n"));
        EXPECT_THAT(log.text(), HasSubstr(logged));
    }
}

TEST_F(Zip, ArchiveCutShortAnywhereIsRefused) {
    write_zip("a.zip", {{"a", bytes_of("text")}});
    const Bytes whole = read_file("a.zip");
    for (size_t length = 0; length < whole.size(); ++length) {
        write_file("a.zip", std::span(whole).first(length));
        EXPECT_FALSE(zip_open("a.zip")) << length;
    }
}

TEST_F(Zip, CacheKeepsTheFiveArchivesUsedLast) {
    write_zip("0", {{"a", bytes_of("text")}});
    for (const char* name : {"1", "2", "3", "4", "5"}) std::filesystem::copy_file("0", name);
    for (const char* name : {"0", "1", "2", "3", "4", "0", "5"}) zip_cache_open(name);
    for (const char* name : {"0", "1"}) std::filesystem::remove(name);
    EXPECT_TRUE(zip_find_crc("0", "a", 0));
    EXPECT_FALSE(zip_find_crc("1", "a", 0));
}

}  // namespace
}  // namespace qova
