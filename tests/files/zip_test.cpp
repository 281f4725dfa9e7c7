// Reading zip archives, whole and damaged.
#include <gmock/gmock.h>

#include <random>

#include "base/bits.h"
#include "files/zip_cache.h"
#include "support/bound_by_permissions.h"
#include "support/failing_reads.h"
#include "support/log_capture.h"
#include "support/zip_writer.h"

namespace qova {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Optional;

// Bytes that deflate to about half their size.
Bytes half_random_bytes(size_t count) {
    // The generator has its default seed, so each call gives the same bytes for the same count and
    // a failure can be repeated.
    std::minstd_rand random;
    Bytes bytes(count);
    // The shift binds tighter than the mask, so a byte is bits 8 to 11 of a draw, a value from 0
    // to 15. Four bits of content in eight is what lets it shrink by half.
    for (u8& byte : bytes) byte = random() >> 8 & 0x0f;
    return bytes;
}

// The bytes that the archive gives for the name, if any.
std::optional<Bytes> zipped(const std::string& path, std::string_view name) {
    FileSearch<std::optional<ZipMemberData>> search = load_zipped_file(path, name);
    // No value stands for a missing member as well as for a damaged or unreadable one, so tests
    // that must tell these apart look at the output, the log or the search itself. An empty member
    // is a value with no bytes.
    if (!search.found) return std::nullopt;
    return std::move(search.found->bytes);
}

// The length of the record without its comment. Counting 22 bytes back from the end finds its
// start only in an archive that has no comment.
constexpr size_t end_record_size = 22;
constexpr u32 check_crc = 0xcbf43926;  // of "123456789"

// Several tests write a.zip anew without clearing the cache, so what they expect holds only if the
// new file is read and not a directory remembered from the old one.
class Zip : public testing::Test {
protected:
    TempDirectory directory;
};

TEST_F(Zip, MembersAreFoundByNameOrChecksum) {
    const Bytes large = half_random_bytes(300000);
    for (const ZipMethod method : {ZipMethod::stored, ZipMethod::deflated}) {
        write_zip("a.zip", {{"ROMS/Game/P1.ROM", large}, {"p1.rom", bytes_of("123456789")}, {"empty", {}}},
                  method);
        // Both of the first two members match once directories and case are ignored, and the first
        // in the archive wins.
        EXPECT_EQ(zipped("a.zip", "p1.rom"), large);
        EXPECT_EQ(zipped("a.zip", "empty"), Bytes{});
        // A name of eight lower-case hex digits is looked up as a checksum; in upper case it is
        // not.
        EXPECT_EQ(zipped("a.zip", "cbf43926"), bytes_of("123456789"));
        EXPECT_FALSE(zipped("a.zip", "CBF43926"));
        // The empty member has the CRC 0, but zero does not count as a checksum to search for,
        // neither here nor as the argument below.
        EXPECT_FALSE(zipped("a.zip", "00000000"));

        // The name goes before the checksum: check_crc belongs to the second member, yet the
        // 300000 bytes of the first are found.
        EXPECT_EQ(zip_find_crc("a.zip", "p1.rom", check_crc).found.value().length, large.size());
        // No member is called "other", so the checksum decides and gives the member of 9 bytes.
        EXPECT_THAT(zip_find_crc("a.zip", "other", check_crc).found, Optional(FieldsAre(9, check_crc)));
        EXPECT_FALSE(zip_find_crc("a.zip", "other", 0).found);
    }
}

TEST_F(Zip, MemberWhoseDataLacksTheRecordedCrcIsDamaged) {
    const Bytes data(1000, 'a');
    constexpr u32 data_crc = 0x9a38da03;
    constexpr u32 other_crc = 0x12345678;
    // Where the CRC lies within a member's local header and within its entry in the central
    // directory.
    constexpr size_t local_crc = 14, directory_crc = 16;
    // Written into a pipe, the archive's local header has no CRC, and is not held to it.
    const struct {
        ZipOutput output;
        // Which of the two recorded CRCs is overwritten.
        bool local, directory;
    } cases[] = {
        {ZipOutput::file, false, false}, {ZipOutput::pipe, false, false}, {ZipOutput::file, true, false},
        {ZipOutput::file, false, true},  {ZipOutput::file, true, true},   {ZipOutput::pipe, false, true},
    };
    for (const ZipMethod method : {ZipMethod::stored, ZipMethod::deflated}) {
        for (const auto& [output, local, directory] : cases) {
            SCOPED_TRACE(testing::Message() << (method == ZipMethod::stored) << (output == ZipOutput::pipe)
                                            << local << directory);
            write_zip("a.zip", {{"a", data}}, method, output);
            Bytes archive = read_file("a.zip");
            // The end record holds the offset of the central directory at its byte 16. The local
            // header of the sole member starts the archive, so its fields need no such base.
            const size_t directory_start = load_le<u32>(&archive[archive.size() - end_record_size + 16]);
            if (local) store_le<u32>(&archive[local_crc], other_crc);
            if (directory) store_le<u32>(&archive[directory_start + directory_crc], other_crc);
            write_file("a.zip", archive);

            LogCapture log;
            testing::internal::CaptureStdout();
            const FileSearch loaded = load_zipped_file("a.zip", "a");
            // The CRC 0 makes this a search by name. It has to check the member's data too, or it
            // would miss the damage that the load finds.
            const FileSearch checked = zip_find_crc("a.zip", "a", 0);
            const std::string said = testing::internal::GetCapturedStdout();
            if (!local && !directory) {
                EXPECT_EQ(loaded.found.value().bytes, data);
                EXPECT_THAT(checked.found, Optional(FieldsAre(data.size(), data_crc)));
                EXPECT_FALSE(loaded.damage || checked.damage);
                EXPECT_EQ(said, "");
                continue;
            }
            EXPECT_FALSE(loaded.found || checked.found);
            for (const std::optional<ZipDamage>& damage : {loaded.damage, checked.damage}) {
                // The fields are the archive, the recorded CRC and the CRC of the data. One wrong
                // record is enough, whichever of the two it is.
                EXPECT_THAT(damage, Optional(FieldsAre("a.zip", other_crc, data_crc)));
            }
            // Both searches meet the damage, which is told once.
            EXPECT_EQ(said, "Error in zipfile a.zip\nThe zipfile seems to be corrupt, please check it\n");
            EXPECT_THAT(log.text(), HasSubstr("CRC of a is 9a38da03, not 12345678"));
        }
    }
}

TEST_F(Zip, EndRecordIsFoundBeforeALongComment) {
    write_zip("a.zip", {{"a", bytes_of("text")}});
    Bytes archive = read_file("a.zip");
    // The last two bytes of an end record without a comment are the comment's length. They must be
    // set before the resize, while they are still the last two. Afterwards the record starts 3022
    // bytes before the end, and the search has to go back that far.
    store_le<u16>(&archive[archive.size() - 2], 3000);
    archive.resize(archive.size() + 3000, 'c');
    write_file("a.zip", archive);
    EXPECT_EQ(zipped("a.zip", "a"), bytes_of("text"));
}

TEST_F(Zip, EachKindOfDamageHasItsMessage) {
    // The values index starts below, so the two must keep the same order.
    enum Record { end, entry };
    const struct {
        Record record;
        // The offset within the record at which two bytes are overwritten. Where a field is four
        // bytes wide, only half of it changes: 24 is the low half of the uncompressed size,
        // turning 1000 into 999 or 1001, and 26 is its high half. In the same way 44 with the
        // value 1 moves the local header's offset up by 65536, far past the end of this archive.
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
    // The member has to be deflated and not stored: with the method overwritten by 0, its two
    // sizes then differ, which is what that case expects to be logged.
    write_zip("a.zip", {{"a", half_random_bytes(1000)}});
    const Bytes whole = read_file("a.zip");
    const size_t end_start = whole.size() - end_record_size;
    const size_t starts[] = {end_start, load_le<u32>(&whole[end_start + 16])};

    for (const auto& [record, field, value, logged] : cases) {
        // Each case damages a new copy, so no two kinds of damage add up.
        Bytes damaged = whole;
        store_le<u16>(&damaged[starts[record] + field], value);
        write_file("a.zip", damaged);
        LogCapture log;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(zipped("a.zip", "a")) << logged;
        // The first line is the same for all cases, so it is the log that shows which check
        // refused the archive.
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("Error in zipfile a.zip\n"));
        EXPECT_THAT(log.text(), HasSubstr(logged));
    }
}

// `unzip` reads it, so the player must learn that it is not damaged but of a kind that is not read.
TEST_F(Zip, Zip64ArchiveIsRefusedForWhatItIsOncePerRun) {
    for (const ZipMethod method : {ZipMethod::stored, ZipMethod::deflated}) {
        write_zip("a.zip", {{"a", bytes_of("text")}, {"b", bytes_of("123456789")}}, method, ZipOutput::zip64);
        for (int run = 0; run < 2; ++run) {
            // Clearing the cache starts a new run. The four calls below share one message, and the
            // second round expects it again.
            zip_cache_clear();
            testing::internal::CaptureStdout();
            EXPECT_FALSE(zipped("a.zip", "a"));
            EXPECT_FALSE(zipped("a.zip", "cbf43926"));
            EXPECT_FALSE(zip_find_crc("a.zip", "b", check_crc).found);
            EXPECT_FALSE(zip_open("a.zip"));
            EXPECT_EQ(testing::internal::GetCapturedStdout(),
                      "Error in zipfile a.zip\n"
                      "The format of this zipfile is not supported, please recompress it\n"
                      "The zipfile uses ZIP64, which is not read\n");
        }
    }
}

TEST_F(Zip, ArchiveCutShortAnywhereIsRefused) {
    write_zip("a.zip", {{"a", bytes_of("text")}});
    const Bytes whole = read_file("a.zip");
    // The lengths go from an empty file to one that lacks just the last byte of its end record.
    for (size_t length = 0; length < whole.size(); ++length) {
        write_file("a.zip", std::span(whole).first(length));
        EXPECT_FALSE(zip_open("a.zip")) << length;
    }
}

// The archive may be whole, and the player must not be told to throw it away.
TEST_F(Zip, ArchiveThatCannotBeReadIsToldWithTheSystemsReason) {
    const struct {
        const char* name;
        // Offset 100 lies behind the local header and within the data, stored or deflated, so only
        // the case with a cached directory gets that far.
        ReadFault fault;
        bool cached;  // its directory was read before the reads began to fail
        const char* reason;
        const char* logged;
    } cases[] = {
        {"WithoutMode", without_mode, false, "Permission denied", "Opening for reading"},
        {"FailingAtTheStart", failing_from(0), false, "Input/output error", "Reading ECD"},
        {"FailingInTheData", failing_from(100), true, "Input/output error", "compressed data"},
    };
    for (const ZipMethod method : {ZipMethod::stored, ZipMethod::deflated}) {
        for (const auto& [name, fault, cached, reason, logged] : cases) {
            SCOPED_TRACE(testing::Message() << name << (method == ZipMethod::stored));
            write_zip("a.zip", {{"a", half_random_bytes(1000)}}, method);
            // Opening and closing leaves the directory in the cache. It has to happen before the
            // fault is armed, or the directory could not be read either.
            if (cached) zip_close_file(*zip_cache_open("a.zip"));
            const FailingFile failing("a.zip", fault);

            LogCapture log;
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            std::optional<BoundByPermissions> bound(std::in_place);
            const FileSearch loaded = load_zipped_file("a.zip", "a");
            const FileSearch checked = zip_find_crc("a.zip", "a", 0);
            bound.reset();
            // What went to stderr is taken and dropped; this test checks stdout and the log.
            testing::internal::GetCapturedStderr();
            // Two searches fail but the player is told once, with the system's reason in place of
            // the words about a corrupt archive.
            EXPECT_EQ(testing::internal::GetCapturedStdout(),
                      "Error in zipfile a.zip\n" + std::string(reason) + '\n');
            EXPECT_THAT(log.text(), HasSubstr(logged));
            // A read cut off by an error also yields too few bytes, and must not be taken for a
            // wrong size in the archive.
            EXPECT_THAT(log.text(), Not(HasSubstr("compressed size too small")));
            EXPECT_FALSE(loaded.found || checked.found);
            for (const std::optional<UnreadableFile>& unreadable : {loaded.unreadable, checked.unreadable}) {
                EXPECT_EQ(unreadable ? describe(*unreadable) : "", "a.zip: " + std::string(reason));
            }
            // Without this the next round could find the directory still cached, and the failure
            // already told.
            zip_cache_clear();
        }
    }
}

TEST_F(Zip, CacheKeepsTheFiveArchivesUsedLast) {
    write_zip("0", {{"a", bytes_of("text")}});
    for (const char* name : {"1", "2", "3", "4", "5"}) std::filesystem::copy_file("0", name);
    // After 0 to 4 the cache is full. Opening 0 again makes it the newest, so 5 pushes out 1, by
    // then the one unused for longest.
    for (const char* name : {"0", "1", "2", "3", "4", "0", "5"}) zip_cache_open(name);
    for (const char* name : {"0", "1"}) std::filesystem::remove(name);
    // The files of both are gone, so the cache alone can still answer for 0, and for 1 nothing
    // can.
    EXPECT_TRUE(zip_find_crc("0", "a", 0).found);
    EXPECT_FALSE(zip_find_crc("1", "a", 0).found);
}

}  // namespace
}  // namespace qova
