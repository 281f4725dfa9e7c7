// Loading ROM lists into regions, and what is said about files that do not fit.
#include "rom/loader.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "machine/machine.h"
#include "machine/requests.h"
#include "support/bare_machine.h"
#include "support/zip_writer.h"

namespace qova {
namespace {

using testing::HasSubstr;

constexpr u32 digits_crc = 0x9ae0daaf;   // of "12345678"
constexpr u32 letters_crc = 0xaeef2a50;  // of "abcdefgh"

class Loader : public testing::Test {
protected:
    Loader() {
        machine.game.short_name = "clone";
        machine.game.clone_of = &parent;
        write_file("roms/clone/digits", "12345678");
        write_file("roms/clone/letters", "abcdefgh");
        // A wait for a key meets the end of the input at once and goes on, so tests that expect
        // the warning do not hang.
        EXPECT_TRUE(std::freopen("/dev/null", "r", stdin));
    }

    bool load(std::vector<RomEntry> entries, bool made_from_files = false) {
        // Regions outlive a load, and one left from the case before could pass for the result of
        // this one.
        for (int slot = 0; slot < max_memory_regions; ++slot) release_memory_region(slot);
        testing::internal::CaptureStdout();
        const bool loaded =
            load_rom_regions({.entries = std::move(entries), .made_from_files = made_from_files});
        said = testing::internal::GetCapturedStdout();
        // The progress line ends in a carriage return. If none was printed, rfind() gives npos,
        // and adding 1 wraps to 0, which keeps the whole text.
        report = said.substr(said.rfind('\r') + 1);
        return loaded;
    }

    // Zeros show as dots.
    static std::string region(int type = REGION_GFX1) {
        std::string text(get_memory_region(type).begin(), get_memory_region(type).end());
        std::ranges::replace(text, '\0', '.');
        return text;
    }

    static RomEntry digits(u32 offset, u32 length = 8, RomSpread spread = {}) {
        return rom_load("digits", offset, length, digits_crc, spread);
    }

    TempDirectory directory;
    // The clone's ancestors are its parent and then this set, which is why files may turn up in
    // roms/parent.zip and roms/bios.zip as well.
    const GameRecord bios = {.clone_of = &game_list_root, .short_name = "bios", .flags = NOT_A_DRIVER};
    const GameRecord parent = {.clone_of = &bios, .short_name = "parent"};
    BareMachine machine;
    const RomEntry gfx = rom_region(REGION_GFX1, 16);
    std::string said;    // all that the terminal was given
    std::string report;  // what stands after the progress line
};

TEST_F(Loader, SpreadsFilesOverTheirRegions) {
    // A continue goes on in the file where the last load stopped, and a reload starts again at its
    // first byte, both with their own or the last spread. In the fourth case the reload takes "12"
    // as "21", and the continue takes "3456" as "4365". In the fifth only bits 1 and 2 are
    // replaced: '1' ends in the bits 01, which turn 'A', 0x41, into 0x43, 'C'. The ninth 'A' is
    // beyond the file and stays.
    const std::pair<std::vector<RomEntry>, const char*> cases[] = {
        {{gfx, digits(0, 8, rom_interleaved), rom_load("letters", 1, 8, letters_crc, rom_interleaved)},
         "1a2b3c4d5e6f7g8h"},
        {{gfx, digits(1, 8, {.group_size = 4, .skip = 2, .reverse = true})}, ".4321..8765....."},
        {{gfx, digits(8, 4, rom_interleaved), rom_continue(0, 4)}, "5.6.7.8.1.2.3.4."},
        {{gfx, digits(0), rom_reload(8, 2, rom_word_swapped), rom_continue(12, 4)}, "1234567821..4365"},
        {{gfx, rom_fill(0, 9, 'A'), digits(0, 8, {.bit_width = 2, .bit_shift = 1})}, "CEGACEGAA......."},
        {{rom_region(REGION_GFX1, 4, rom_region_invert | rom_region_erased_with(0xff ^ 'x'))}, "xxxx"},
        {{rom_region(REGION_GFX2, 8, rom_region_32bit | rom_region_big_endian), digits(0), gfx,
          rom_copy(REGION_GFX2, 2, 1, 4)},
         ".3456..........."},
    };
    for (const auto& [entries, expected] : cases) {
        EXPECT_TRUE(load(entries));
        EXPECT_EQ(report, "");
        EXPECT_EQ(region(), expected);
    }
    // The copy in the last case took "3456" from this region, so the bytes of its 32-bit words are
    // reversed only after the whole list has been worked through.
    EXPECT_EQ(region(REGION_GFX2), "43218765");
}

TEST_F(Loader, GroupsStayInStepThroughALongFile) {
    Bytes file(3 * 50000);
    // The pattern repeats every 251 bytes, a prime, so data shifted by a block of some round size
    // would not match.
    for (size_t i = 0; i < file.size(); ++i) file[i] = i % 251;
    write_file("roms/clone/long", file);
    ASSERT_TRUE(
        load({rom_region(REGION_GFX1, 4 * 50000), rom_load("long", 0, 3 * 50000, 0, {3, 1, true}),
              rom_region(REGION_GFX2, 6 * 50000), rom_load("long", 1, 3 * 50000, 0, rom_interleaved)}));
    for (size_t i = 0; i < file.size(); ++i) {
        // Each group of 3 is reversed and followed by one untouched byte. Byte 4 of the file is
        // the middle one of group 1 and goes to 1 * 4 + 2 - 1 = 5.
        ASSERT_EQ(get_memory_region(REGION_GFX1)[i / 3 * 4 + 2 - i % 3], file[i]) << i;
        ASSERT_EQ(get_memory_region(REGION_GFX2)[i * 2 + 1], file[i]) << i;
    }
}

TEST_F(Loader, CpuRegionTakesItsCpusByteOrderAndSoundRegionsNeedSound) {
    // For a CPU region the CPU decides and not the region's flags: the 68000's words are swapped,
    // while the Z80's bytes stay in order in spite of the 16-bit big-endian flags.
    machine.board.cpu[0].cpu_type = CPU_M68000;
    machine.board.cpu[1].cpu_type = CPU_Z80 | CPUFLAG_AUDIO;
    // Without sound the sound-only region is not even created, so the file absent from it does not
    // fail the load.
    Machine->sample_rate = 0;
    EXPECT_TRUE(load({rom_region(REGION_CPU1, 8), digits(0),
                      rom_region(REGION_CPU2, 8, rom_region_16bit | rom_region_big_endian), digits(0),
                      rom_region(REGION_SOUND1, 8, rom_region_sound_only), rom_load("absent", 0, 8, 1)}));
    EXPECT_EQ(region(REGION_CPU1), "21436587");
    EXPECT_EQ(region(REGION_CPU2), "12345678");
    EXPECT_EQ(region(REGION_SOUND1), "");
}

TEST_F(Loader, FindsFilesInAncestorsArchivesByNameAndByCrc) {
    std::filesystem::remove_all("roms");
    const std::string run(64, 'a');
    constexpr u32 run_crc = 0x89b46555;
    for (const ZipMethod method : {ZipMethod::stored, ZipMethod::deflated}) {
        // The digits can be found here only by their CRC, since the name differs. The run is found
        // by its name, two generations up.
        write_zip("roms/parent.zip", {{"renamed", bytes_of("12345678")}}, method);
        write_zip("roms/bios.zip", {{"run", bytes_of(run)}}, method);
        EXPECT_TRUE(load({rom_region(REGION_GFX1, 72), digits(0), rom_load("run", 8, 64, run_crc)}));
        EXPECT_EQ(report, "");
        EXPECT_EQ(region(), "12345678" + run);
    }
}

TEST_F(Loader, ArchiveMemberWithoutItsRecordedCrcIsNotFound) {
    std::filesystem::remove_all("roms");
    constexpr u32 run_crc = 0x89b46555;  // of 64 a's, which the archive claims to hold
    const std::string damage = "(BAD CRC IN roms/clone.zip, archive: 89b46555 data: 0b747ffe)";
    const std::string cannot_run = "\nERROR: required files are missing, the game cannot be run.\n";
    const std::string might_not_run =
        "\nWARNING: the game might not run correctly.\nPress any key to continue\n";
    const struct {
        RomEntry entry;
        std::string report;
    } cases[] = {
        {rom_load("run", 0, 64, run_crc), "run          NOT FOUND " + damage + cannot_run},
        {rom_load("run", 0, 64, 0, {}, RomNeed::always), "run          NOT FOUND " + damage + cannot_run},
        {rom_load("run", 0, 64, 0),
         "run          NOT FOUND (NO GOOD DUMP KNOWN; " + damage.substr(1) + might_not_run},
        {rom_load("run", 0, 64, 0, {}, RomNeed::optional),
         "OPTIONAL run          NOT FOUND " + damage + might_not_run},
    };
    for (const ZipMethod method : {ZipMethod::stored, ZipMethod::deflated}) {
        write_zip("roms/clone.zip", {{"run", Bytes(64, 'b')}}, method);
        record_zip_crc("roms/clone.zip", "run", run_crc);
        for (const auto& [entry, expected] : cases) {
            // The expected result is read from the expected report: a load fails exactly where the
            // text has an ERROR line.
            EXPECT_EQ(load({rom_region(REGION_GFX1, 64), entry}), expected.find("ERROR") == expected.npos);
            EXPECT_EQ(report, expected);
        }
    }
}

// The search by CRC meets the same archive again, and a damaged member again. The player is told once, and
// not inside the line that shows the file being loaded.
TEST_F(Loader, FaultOfAnArchiveIsToldOnceOnLinesOfItsOwn) {
    std::filesystem::remove_all("roms");
    // The progress text ends in a carriage return, and the line feed after it moves the message to
    // a line of its own. The last progress text is wiped with 20 blanks.
    const std::string loading = "loading digits      \r\n";
    const std::string last_loaded = "loading letters     \r                    \r";
    const std::string cannot_run = "ERROR: required files are missing, the game cannot be run.\n";
    const struct {
        ZipOutput output;
        std::string said;
    } cases[] = {
        {ZipOutput::zip64, loading +
                               "Error in zipfile roms/clone.zip\n"
                               "The format of this zipfile is not supported, please recompress it\n"
                               "The zipfile uses ZIP64, which is not read\n" +
                               last_loaded + "digits       NOT FOUND\nletters      NOT FOUND\n" + cannot_run},
        {ZipOutput::file,
         loading + "Error in zipfile roms/clone.zip\nThe zipfile seems to be corrupt, please check it\n" +
             last_loaded +
             "digits       NOT FOUND (BAD CRC IN roms/clone.zip, archive: 9ae0daaf data: ede7ea39)\n" +
             cannot_run},
    };
    for (const auto& [output, expected] : cases) {
        // The stored digits end in 9 instead of 8, while the CRC recorded below is that of the
        // right ones, so name and CRC both lead to a member whose data does not fit. The letters
        // are sound, and only the ZIP64 archive loses them too.
        write_zip("roms/clone.zip", {{"digits", bytes_of("12345679")}, {"letters", bytes_of("abcdefgh")}},
                  ZipMethod::deflated, output);
        if (output != ZipOutput::zip64) record_zip_crc("roms/clone.zip", "digits", digits_crc);
        EXPECT_FALSE(load({gfx, digits(0), rom_load("letters", 8, 8, letters_crc)}));
        EXPECT_EQ(said, expected);
    }
}

TEST_F(Loader, DifferingFilesLoadWithAWarning) {
    const std::pair<RomEntry, const char*> cases[] = {
        {rom_load("digits", 0, 8, 1), "digits       WRONG CRC (expected: 00000001 found: 9ae0daaf)\n"},
        {rom_load("digits", 0, 8, ~digits_crc), "digits       ROM NEEDS REDUMP\n"},
        {rom_load("digits", 0, 8, 0), "digits       NO GOOD DUMP KNOWN\n"},
        {rom_load("absent", 0, 8, 0), "absent       NOT FOUND (NO GOOD DUMP KNOWN)\n"},
        {rom_load("absent", 0, 8, 1, {}, RomNeed::optional), "OPTIONAL absent       NOT FOUND\n"},
        {digits(0, 12, rom_word_swapped), "digits       WRONG LENGTH (expected: 0000000c found: 00000008)\n"},
    };
    for (const auto& [entry, line] : cases) {
        EXPECT_TRUE(load({gfx, entry}));
        EXPECT_EQ(
            report,
            line + std::string("WARNING: the game might not run correctly.\nPress any key to continue\n"));
        // This holds for the absent files too: their place in the region is not left as zeros.
        EXPECT_NE(region(), "................");
    }
    // The last case asked for 12 bytes and the file has 8. What there is has been loaded, in
    // swapped pairs.
    EXPECT_EQ(region(), "21436587........");
}

TEST_F(Loader, MissingFileFailsTheLoad) {
    // A CRC of 0 would normally excuse the second file, but RomNeed::always makes it required, and
    // the remark about dumps is left out. Both files are listed before the load gives up.
    EXPECT_FALSE(load({gfx, rom_load("absent", 0, 8, 1), rom_load("unknown", 8, 8, 0, {}, RomNeed::always)}));
    EXPECT_EQ(report,
              "absent       NOT FOUND\nunknown      NOT FOUND\n"
              "ERROR: required files are missing, the game cannot be run.\n");
    // A failed load keeps no region, not even one that was already created.
    EXPECT_EQ(region(), "");
    EXPECT_TRUE(startup_error_reported);
}

TEST_F(Loader, FaultyDefinitionIsRefused) {
    // The region has 16 bytes. Interleaved from offset 2, the eighth byte would land at 2 + 7 * 2
    // = 16, one past the end, and a fill of 8 from 9 would end at 17. The offset 0xfffffffe plus 4
    // wraps to 2 in 32 bits, so a check on the plain sum would let it pass.
    const std::pair<std::vector<RomEntry>, const char*> cases[] = {
        {{digits(0)}, "missing ROM_REGION header"},
        {{gfx, rom_continue(0, 4)}, "ROM_CONTINUE not preceded by ROM_LOAD"},
        {{gfx, rom_reload(0, 4)}, "ROM_RELOAD not preceded by ROM_LOAD"},
        {{gfx, digits(2, 8, rom_interleaved)}, "digits out of memory region space"},
        {{gfx, digits(0, 4), rom_continue(0xfffffffe, 4)}, "digits out of memory region space"},
        {{gfx, digits(0, 7, rom_word_swapped)}, "digits length not an even multiple of group size"},
        {{gfx, digits(0, 0)}, "digits has an invalid length"},
        {{gfx, rom_fill(9, 8, 0)}, "FILL out of memory region space"},
        {{gfx, rom_copy(REGION_GFX1, 0, 9, 8)}, "COPY out of target memory region space"},
        {{gfx, rom_copy(REGION_GFX1, 9, 0, 8)}, "COPY out of source memory region space"},
        {{gfx, rom_copy(REGION_GFX2, 0, 0, 8)}, "COPY from an invalid region"},
    };
    for (const auto& [entries, message] : cases) {
        EXPECT_FALSE(load(entries));
        EXPECT_THAT(report, HasSubstr(message));
    }
}

// Standard input becomes a terminal, at which the key is held down: the test cannot see when the loader
// starts to listen.
class LoaderAtTerminal : public Loader {
protected:
    // O_NOCTTY keeps this from becoming the controlling terminal of the test, where Control-C
    // could arrive as a signal instead of a character.
    LoaderAtTerminal() : keyboard(posix_openpt(O_RDWR | O_NOCTTY)) {
        EXPECT_TRUE(keyboard >= 0 && grantpt(keyboard) == 0 && unlockpt(keyboard) == 0);
        // The base constructor has already tied stdin to /dev/null, so the terminal takes the
        // place of its descriptor afterwards.
        EXPECT_EQ(dup2(open(ptsname(keyboard), O_RDWR | O_NOCTTY), STDIN_FILENO), STDIN_FILENO);
    }

    ~LoaderAtTerminal() override { close(keyboard); }

    std::jthread hold(char key) const {
        // Keys left over from an earlier player are thrown away, or an old 'x' could answer in
        // place of the key now held.
        tcflush(STDIN_FILENO, TCIFLUSH);
        // The returned thread types until it is destroyed: the destructor of jthread requests the
        // stop and joins, so callers keep it in a variable for as long as the key is to be held.
        return std::jthread([this, key](const std::stop_token& stop) {
            while (!stop.stop_requested() && write(keyboard, &key, 1) == 1) usleep(1000);
        });
    }

    const int keyboard;
};

TEST_F(LoaderAtTerminal, AKeyGoesOnAndControlCCancels) {
    for (const char key : {'x', '\x03'}) {
        const std::jthread player = hold(key);
        EXPECT_EQ(load({gfx, rom_load("digits", 0, 8, 0)}), key == 'x');
    }
}

// Such files have nothing to be held to. A file that differs from its checksum, or is missing, is asked about
// all the same.
TEST_F(LoaderAtTerminal, FilesThatTheDefinitionWasMadeFromAreListedWithoutAWait) {
    // Control-C is held throughout, so a load that waited for a key would be cancelled. Success
    // here proves that there was no wait, and failure further down that there was one.
    const std::jthread player = hold('\x03');
    EXPECT_TRUE(load({gfx, rom_load("digits", 0, 8, 0, {}, RomNeed::always)}, true));
    EXPECT_EQ(report, "digits       NO GOOD DUMP KNOWN\nWARNING: the game might not run correctly.\n");

    // The first row has a CRC that the file does not match, the second expects 4 bytes of a file
    // of 8, and the third names a file that is not there.
    const RomEntry faults[] = {
        rom_load("letters", 8, 8, 1),
        rom_load("letters", 8, 4, 0),
        rom_load("absent", 8, 8, 0),
    };
    for (const RomEntry& fault : faults) {
        EXPECT_FALSE(load({gfx, rom_load("digits", 0, 8, 0, {}, RomNeed::always), fault}, true));
        EXPECT_THAT(report, HasSubstr("Press any key to continue\n"));
    }
}

}  // namespace
}  // namespace qova
