// Where each kind of file is looked for and saved, and what a failed save leaves.
#include <gmock/gmock.h>

#include "files/directories.h"
#include "files/open.h"
#include "files/path.h"
#include "files/sets.h"
#include "support/bound_by_permissions.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/posted_message.h"
#include "support/zip_writer.h"

namespace qova {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::FieldsAre;

// A missing file gives "(none)", which an empty file does not. The buffer is cut to the bytes
// really read, so a short read shows in the comparison.
std::string contents(const FileHandle& file) {
    if (!file) return "(none)";
    Bytes bytes(osd_file_size(*file));
    bytes.resize(osd_file_read(*file, bytes));
    return {bytes.begin(), bytes.end()};
}

// The result of the write is dropped on purpose of the checks below: a failure has to be reported
// by osd_file_close. A refused open also ends there, with an empty handle, and must give false.
bool save(FileKind kind, std::string_view text, std::string_view name = "1") {
    FileHandle file = osd_fopen("game", name, kind, FileMode::write);
    if (file) osd_file_write(*file, text);
    return osd_file_close(std::move(file));
}

std::string rom(std::string_view name) {
    return contents(osd_fopen("game", name, FileKind::rom));
}

class Files : public testing::Test {
protected:
    TempDirectory directory;
};

TEST_F(Files, EachKindIsSavedInItsOwnNewDirectory) {
    // Each path is also the text saved in it, so a file that went to the wrong place is recognised
    // by its contents. Some kinds are named after the set, some after the name "1", and a state
    // after both.
    const std::pair<FileKind, const char*> cases[] = {
        {FileKind::nvram, "nvram/game.nv"},   {FileKind::hiscore, "hi/game.hi"},
        {FileKind::settings, "cfg/game.cfg"}, {FileKind::input_log, "inp/game.inp"},
        {FileKind::state, "sta/game-1.sta"},  {FileKind::memory_card, "memcard/1"},
        {FileKind::snapshot, "snap/1.png"},
    };
    for (const auto& [kind, path] : cases) {
        EXPECT_TRUE(save(kind, path));
        EXPECT_EQ(read_text_file(path), path);
        // A snapshot can be written and looked for, but not opened for reading.
        EXPECT_EQ(contents(osd_fopen("game", "1", kind)), kind == FileKind::snapshot ? "(none)" : path);
    }
    EXPECT_EQ(osd_file_exists("1", FileKind::snapshot), 1);
    EXPECT_EQ(osd_file_exists("2", FileKind::snapshot), 0);
}

TEST_F(Files, AnExistingFormOfTheDirectoryIsUsed) {
    // The zip is a plain file that could be taken for the settings directory. The directory that
    // counts is cfg.zif, and once it is found no new cfg is made.
    write_file("cfg.zip", "an archive is no directory");
    write_file("cfg.zif/game.cfg", "old");
    EXPECT_EQ(contents(osd_fopen("game", {}, FileKind::settings)), "old");
    EXPECT_TRUE(save(FileKind::settings, "new"));
    EXPECT_EQ(read_text_file("cfg.zif/game.cfg"), "new");
    EXPECT_FALSE(fs::exists("cfg"));
}

TEST_F(Files, WriteThatFailsHalfWayLeavesTheOldFileWhole) {
    write_file("nvram/game.nv", "old");
    // The first fails only when it is flushed, the second while it is written.
    for (const size_t size : {2000, 200000}) {
        {
            // The disk is full only within this block, so the checks after it run under normal
            // conditions.
            const FullDisk disk(1000);
            EXPECT_FALSE(save(FileKind::nvram, std::string(size, 'n')));
        }
        EXPECT_EQ(read_text_file("nvram/game.nv"), "old");
        // The unfinished copy must be gone as well, not just kept from replacing the old file.
        EXPECT_THAT(list_directory("nvram"), ElementsAre("game.nv"));
        EXPECT_EQ(posted_message(), "Could not save game.nv");
    }
}

TEST_F(Files, DirectoryThatCannotBeMadeIsReportedWithTheReason) {
    write_file("nvram", "a file in the way");
    fs::create_directory("locked");
    // The directory can be listed and entered but not written to, so hi cannot be created in it.
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
    path_options.hiscore_directory = "locked/hi";
    const BoundByPermissions bound;

    const std::pair<FileKind, const char*> cases[] = {
        {FileKind::nvram, "error: could not save nvram/game.nv: Not a directory\n"},
        {FileKind::hiscore, "error: could not save locked/hi/game.hi: Permission denied\n"},
    };
    for (const auto& [kind, line] : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(save(kind, "new"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
        EXPECT_TRUE(take_posted_message());
    }
    // The path options are global and would otherwise stay changed for later tests.
    path_options.hiscore_directory = PathOptions().hiscore_directory;
    fs::permissions("locked", fs::perms::owner_all);
}

TEST_F(Files, DroppedHandleChangesNothing) {
    write_file("nvram/game.nv", "old");
    // The handle is destroyed at the end of this statement without osd_file_close. Only the close
    // may put new contents in place of the old file.
    osd_file_write(*osd_fopen("game", {}, FileKind::nvram, FileMode::write), "new");
    EXPECT_EQ(read_text_file("nvram/game.nv"), "old");
    EXPECT_THAT(list_directory("nvram"), ElementsAre("game.nv"));
}

TEST_F(Files, SavingKeepsLinksAndPermissionsAndPassesOverLeftovers) {
    write_file("shared/real.nv", "old");
    // This has the form of a temporary name for the same file. The save must neither overwrite it
    // nor fail because of it.
    write_file("shared/real.nv.0.tmp", "from another run");
    fs::permissions("shared/real.nv", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory("nvram");
    // A relative link is resolved from its own directory, nvram, hence the leading "..".
    fs::create_symlink("../shared/real.nv", "nvram/game.nv");

    // The save goes through the link: the new contents must reach the file it points to, with that
    // file's permissions as they were.
    EXPECT_TRUE(save(FileKind::nvram, "new"));
    EXPECT_EQ(read_text_file("shared/real.nv"), "new");
    EXPECT_EQ(read_text_file("shared/real.nv.0.tmp"), "from another run");
    EXPECT_EQ(fs::status("shared/real.nv").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Files, CheatsAreAppendedOnALineOfTheirOwn) {
    // The first line has no end of its own, so the second save must add one before its text.
    // Otherwise the file would begin with "onetwo".
    for (const char* line : {"one", "two\n", "three\n"}) {
        EXPECT_TRUE(save(FileKind::cheat, line, "cheat.dat"));
    }
    EXPECT_EQ(read_text_file("cheat.dat"), "one\ntwo\nthree\n");
}

TEST_F(Files, RefusedRequestsGiveNoHandle) {
    LogCapture log;
    EXPECT_FALSE(save(FileKind::rom, "x"));
    EXPECT_EQ(log.text(), "osd_fopen: type 01 write not supported\n");

    write_file("hi/game.hi", "scores");
    FakeFileHandle recording;
    // While an input log is being recorded, high scores are neither read nor saved, even though
    // the file exists.
    input_record_file = &recording;
    EXPECT_FALSE(osd_fopen("game", {}, FileKind::hiscore));
    EXPECT_FALSE(save(FileKind::hiscore, "x"));
    // The global points to a local object and must be cleared before that object goes away.
    input_record_file = nullptr;
}

TEST_F(Files, RomsAreSearchedPlaceByPlace) {
    set_rom_path("a;;b");
    set_game_path_directory("first/");
    // Each name is found in the first place that has it: the game path's directory, then in a the
    // directory, the zip and the zif, and last b. Name 2 therefore comes from a/game although the
    // zip has it too, and name 4 from the zif although b has it.
    const Bytes zipped = bytes_of("a zip");
    write_file("first/game/1", "first");
    for (const char* name : {"1", "2"}) write_file(fs::path("a/game") / name, "a");
    write_zip("a/game.zip", {{"1", zipped}, {"2", zipped}, {"3", zipped}, {"sub/6", zipped}});
    for (const char* name : {"3", "4"}) write_file(fs::path("a/game.zif") / name, "a zif");
    for (const char* name : {"4", "5", "sub/7"}) write_file(fs::path("b/game") / name, "b");

    // "sub" is only a directory, in the zip and in b, so it does not count as a ROM.
    EXPECT_THAT((std::array{rom("1"), rom("2"), rom("3"), rom("4"), rom("5"), rom("sub")}),
                ElementsAre("first", "a", "a zip", "a zif", "b", "(none)"));
    // The sizes tell which copy was listed: 5 bytes for "first", "a zip" and "a zif", 1 byte for
    // "a" and "b". Files in subdirectories are left out.
    EXPECT_THAT(list_set_files("game"), ElementsAre(FieldsAre("1", 5), FieldsAre("2", 1), FieldsAre("3", 5),
                                                    FieldsAre("4", 5), FieldsAre("5", 1)));
    EXPECT_EQ(osd_file_exists("game", FileKind::rom, 1), 2);
    EXPECT_EQ(osd_file_exists("game", FileKind::rom, 3), 0);
}

TEST_F(Files, SetsAndRomsAreFoundInAnyCaseButTheExactNameFirst) {
    // Both spellings lie side by side only on a file system that tells upper from lower case.
    // There the exact name wins over the other.
    write_file("roms/GAME/P1.ROM", "upper");
    write_file("roms/GAME/p1.rom", "exact");
    write_file("roms/GAME/M1.Rom", "123456789");
    write_zip("roms/Game.ZIP", {{"S1.ROM", bytes_of("zipped")}});
    EXPECT_EQ(rom("p1.rom"), "exact");
    EXPECT_EQ(rom("s1.rom"), "zipped");
    // The check value of CRC-32.
    EXPECT_EQ(osd_file_crc(*osd_fopen("game", "m1.rom", FileKind::rom)), 0xcbf43926);
    EXPECT_THAT(osd_file_find_crc("game", "m1.rom", 0).found.value(), FieldsAre(9, 0xcbf43926));
}

TEST_F(Files, InputLogsAndArtworkMayBeZipped) {
    write_zip("inp/run.zip", {{"run.inp", bytes_of("zipped")}});
    EXPECT_EQ(contents(osd_fopen("run", {}, FileKind::input_log)), "zipped");
    write_file("inp/run.inp", "loose");
    // A loose file goes before the archive.
    EXPECT_EQ(contents(osd_fopen("run", {}, FileKind::input_log)), "loose");

    write_zip("artwork/back.zip", {{"back.png", bytes_of("own")}});
    write_zip("artwork/game.zip", {{"back.png", bytes_of("game's")}, {"over.png", bytes_of("game's")}});
    // The archive named after the picture is searched before the one named after the game, which
    // supplies only what the first lacks.
    EXPECT_EQ(contents(osd_fopen("game", "back.png", FileKind::artwork)), "own");
    EXPECT_EQ(contents(osd_fopen("game", "over.png", FileKind::artwork)), "game's");
}

TEST_F(Files, DiskAndMemoryHandlesReadAlike) {
    write_file("file", "abcdef");
    for (const FileHandle& file : {open_disk_file("file"), open_memory_file(bytes_of("abcdef"))}) {
        Bytes bytes = bytes_of("....");
        // Each pair of bytes is exchanged, so "abcd" arrives as "badc", and the position moves to
        // 4.
        EXPECT_EQ(osd_file_read_swap(*file, bytes), 4u);
        EXPECT_EQ(bytes, bytes_of("badc"));
        EXPECT_TRUE(osd_file_seek(*file, -3, SeekFrom::current));
        // From position 1, the bytes "b" and "c" go to places 0 and 3 of the buffer. Both places
        // held the same letters already, so the buffer must look unchanged.
        EXPECT_EQ(osd_file_read_scatter(*file, bytes, 3), 2u);
        EXPECT_EQ(bytes, bytes_of("badc"));
        EXPECT_TRUE(osd_file_seek(*file, -1, SeekFrom::end));
        // Only "f" is left, so one byte is read, and place 2 keeps its old value.
        EXPECT_EQ(osd_file_read_scatter(*file, bytes, 2), 1u);
        EXPECT_EQ(bytes, bytes_of("fadc"));
        // A position before the start is refused. One beyond the end is accepted, and reading
        // there gives nothing.
        EXPECT_FALSE(osd_file_seek(*file, -1));
        EXPECT_TRUE(osd_file_seek(*file, 100));
        EXPECT_EQ(osd_file_read(*file, bytes), 0u);
    }
}

TEST_F(Files, LinesLoseTheirEndsAndOverlongOnesTheirTails) {
    write_file("text", "one\r\n\n123456789\r\nlast");
    const FileHandle file = open_disk_file("text");
    std::vector<std::string> lines;
    while (const auto line = osd_file_gets(*file, 4)) lines.push_back(*line);
    // The tail "56789" is thrown away rather than returned as a line of its own. An empty line
    // does not end the loop, and the last line counts without a line end.
    EXPECT_THAT(lines, ElementsAre("one", "", "1234", "last"));
}

// A colon, a slash and a backslash all separate, and the directory part keeps its last separator.
// A new name is cut at the first dot after the directory, so the dot in "old.roms" does not
// matter.
TEST(Paths, ComeApartAtAnySeparator) {
    EXPECT_EQ(path_basename("c:game"), "game");
    EXPECT_EQ(osd_dirname("game"), "");
    EXPECT_EQ(osd_dirname("a/b\\game.zip"), "a/b\\");
    EXPECT_EQ(osd_newname("old.roms/a.b.c"), "old.roms/a");
}

}  // namespace
}  // namespace qova
