// Cartridges whose layout is found from their files, loaded under the names of listed sets.
#include <gmock/gmock.h>

#include <map>

#include "base/bits.h"
#include "base/text.h"
#include "machine/machine.h"
#include "rom/chip_position.h"
#include "rom/loader.h"
#include "support/zip_writer.h"

namespace qova {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr size_t kb = 0x400;
constexpr size_t mb = 0x100000;

using Sizes = std::map<std::string, size_t>;

// The smallest complete cartridge, with some files added or, at size 0, taken out.
Sizes cartridge_with(Sizes changes) {
    // merge() adds only names that are not there yet, so a size given by the caller wins over the
    // kb set here. Zero sizes must be erased afterwards: erased earlier, the merge would bring
    // those files back.
    changes.merge(Sizes{{"a.p1", kb}, {"a.m1", kb}, {"a.v1", kb}, {"a.c1", kb}, {"a.c2", kb}});
    std::erase_if(changes, [](const auto& file) { return file.second == 0; });
    return changes;
}

void write_set(const std::string& set, const Sizes& files) {
    // Several cases use the same set name, and a chip left from the case before would become part
    // of the next layout.
    std::filesystem::remove_all("roms/" + set);
    for (const auto& [name, size] : files) write_file("roms/" + set + "/" + name, Bytes(size));
}

// The cartridge's part of a definition: "(region length) file@offset +continued@offset ...".
std::string outline(const RomDefinition& definition, int region) {
    std::string text;
    bool inside = false;
    for (const RomEntry& entry : definition.entries) {
        // A region's rows run from its header to the next one, so the flag is set anew at each
        // header.
        if (entry.kind == ROM_REGION) inside = entry.region_type == region;
        if (!inside) continue;
        if (entry.kind == ROM_REGION) text += string_printf("(%x)", entry.length);
        // Chips found from files carry no checksum and have a CRC of 0. Rows with a checksum are
        // left out of the text.
        if (entry.kind == ROM_LOAD && entry.crc == 0) {
            text += string_printf(" %s@%x", entry.name.c_str(), entry.offset);
        }
        if (entry.kind == ROM_CONTINUE) text += string_printf(" +%x@%x", entry.length, entry.offset);
    }
    return text;
}

class Cartridge : public testing::Test {
protected:
    static RomDefinition define(const std::string& set, const Sizes& files) {
        // The files must be in place before the definition is asked for, since the layout is
        // worked out from their names and sizes.
        write_set(set, files);
        return game_rom_definition(*find_game(set));
    }

    static bool load(const std::string& set) {
        *Machine = {
            .game_record = find_game(set), .machine_record = find_game(set)->machine, .sample_rate = 44100};
        return readroms();
    }

    TempDirectory directory_;
};

TEST(ChipPosition, IsTheExtensionOrTheEndOfTheStem) {
    // A position in the extension wins over the stem, so 045-c51.c5 is c5. In the stem v12 means
    // v2, whereas v21 keeps both digits. The extension sp2 counts as p2, but sp1 and sm1 are no
    // cartridge chips. Numbers outside a chip's range, such as c0, s2 and v31, give nothing, and
    // neither does a name without an extension.
    const std::pair<const char*, const char*> cases[] = {
        {"202-p1.p1", "p1"},  {"045-c51.c5", "c5"}, {"242-p2.SP2", "p2"},   {"NAM_C3.ROM", "c3"},
        {"202-m1.bin", "m1"}, {"x_v12.rom", "v2"},  {"001-v21.v21", "v21"}, {"kof95s1.rom", "s1"},
        {"sp-s2.sp1", ""},    {"sm1.sm1", ""},      {"x_c0.rom", ""},       {"x_s2.rom", ""},
        {"x_p1.txt", ""},     {"p1", ""},           {"2020.rom", ""},       {".rom", ""},
        {"x_v31.rom", ""},    {"x.", ""},
    };
    for (const auto& [file, expected] : cases) {
        const std::optional<ChipPosition> position = chip_position_of(file);
        EXPECT_EQ(position ? chip_position_name(*position) : "", expected) << file;
    }
}

TEST_F(Cartridge, ChipsFollowEachOtherInTheirRegions) {
    // In the first case p2 goes to 0x100000 however short p1 is, and half a megabyte more gives
    // the length 0x180000. A number left out costs a warning and leaves a gap: v2 ends at
    // 0x100400, and v4 starts 0x400 later, at 0x100800. Without c3 and c4 there are two warnings,
    // and c5 starts at 0x1000 instead of 0x800.
    const struct {
        const char* set;
        Sizes files;
        int region;
        const char* expected;
        size_t warnings = 0;
    } cases[] = {
        {"mslug", {{"a.p2", mb / 2}}, REGION_CPU1, "(180000) a.p1@0 a.p2@100000"},
        {"mslug", {{"a.p1", 2 * mb}, {"a.sp2", mb}}, REGION_CPU1, "(300000) a.p1@0 a.sp2@200000"},
        {"mslug", {{"a.p1", mb}, {"a.p3", mb}}, REGION_CPU1, "(300000) a.p1@0 a.p3@200000", 1},
        {"mslug", {{"a.m1", mb / 2}, {"ng-sm1.rom", kb}, {"old/b.m1", kb}}, REGION_CPU2, "(80000) a.m1@0"},
        {"mslug", {{"a.v2", mb}, {"a.v4", kb}}, REGION_SOUND1, "(100c00) a.v1@0 a.v2@400 a.v4@100800", 1},
        {"mslug", {}, REGION_SOUND2, ""},
        {"mslug", {{"a.v21", kb}, {"a.v22", kb}}, REGION_SOUND2, "(80000) a.v21@0 a.v22@400"},
        {"mslug", {{"a.c5", mb}, {"a.c6", mb}}, REGION_GFX2, "(201000) a.c1@0 a.c2@1 a.c5@1000 a.c6@1001", 2},
        {"kotm2",
         {{"a.c1", 2 * mb}, {"a.c2", 2 * mb}, {"a.c3", mb}, {"a.c4", mb}},
         REGION_GFX2,
         "(600000) a.c1@0 +100000@400000 a.c2@1 +100000@400001 a.c3@200000 a.c4@200001"},
    };
    for (const auto& [set, files, region, expected, warnings] : cases) {
        const RomDefinition definition = define(set, cartridge_with(files));
        EXPECT_EQ(outline(definition, region), expected);
        EXPECT_THAT(definition.errors, IsEmpty()) << expected;
        EXPECT_EQ(definition.warnings.size(), warnings) << expected;
        EXPECT_TRUE(definition.made_from_files);
    }
    // A set that has a written ROM list keeps it, and its files are not consulted for a layout.
    EXPECT_FALSE(game_rom_definition(*find_game("nam1975")).made_from_files);
}

TEST_F(Cartridge, WhatIsMissingDoubledOrTooLargeIsAnError) {
    // C chips work in pairs, so c4 without c3 is an error, while a whole pair left out is only a
    // warning. The name v11 means v1 and so doubles a.v1. Two lengths are one byte over, which
    // breaks the limit of 128 kb for s1 and the even length that p1 needs; 8 mb + 2 is even but
    // too long for p2.
    const std::pair<Sizes, const char*> cases[] = {
        {{{"a.p1", 0}, {"a.p2", kb}}, "p1 ROM       NOT FOUND"},
        {{{"a.m1", 0}}, "m1 ROM       NOT FOUND"},
        {{{"a.v1", 0}, {"a.v21", kb}}, "v1 ROM       NOT FOUND"},
        {{{"a.c2", 0}}, "c2 ROM       NOT FOUND"},
        {{{"a.c4", kb}}, "c3 ROM       NOT FOUND"},
        {{{"b_p1.rom", kb}}, "a.p1         AND b_p1.rom"},
        {{{"a.v11", kb}}, "a.v1         AND a.v11"},
        {{{"a.s1", 128 * kb + 1}}, "a.s1         WRONG LENGTH"},
        {{{"a.p1", kb + 1}}, "a.p1         WRONG LENGTH"},
        {{{"a.p2", 8 * mb + 2}}, "a.p2         WRONG LENGTH"},
    };
    for (const auto& [files, error] : cases) {
        const RomDefinition definition = define("mslug", cartridge_with(files));
        // ElementsAre with one matcher also demands that there is no second error, so one fault
        // may not lead to further messages.
        EXPECT_THAT(definition.errors, ElementsAre(HasSubstr(error)));
        EXPECT_THAT(definition.warnings, IsEmpty()) << error;
    }
}

TEST_F(Cartridge, ACloneWithAChipOfItsOwnTakesTheRestFromItsParent) {
    write_set("maglord", cartridge_with({}));
    // The parent has a complete cartridge here, but a clone without a single file does not borrow
    // the parent's program; p1 is reported instead.
    const RomDefinition absent = game_rom_definition(*find_game("maglordh"));
    EXPECT_EQ(count_rom_files(absent.entries), 4u);
    EXPECT_THAT(absent.errors, Contains(HasSubstr("p1 ROM       NOT FOUND")));

    // One chip of its own is enough: h.p1 replaces the parent's a.p1, and the other positions are
    // filled from the parent's files.
    const RomDefinition clone = define("maglordh", {{"h.p1", kb}});
    EXPECT_THAT(clone.errors, IsEmpty());
    EXPECT_EQ(outline(clone, REGION_CPU1), "(100000) h.p1@0");
    EXPECT_EQ(outline(clone, REGION_GFX2), "(100000) a.c1@0 a.c2@1");
}

TEST_F(Cartridge, LoadsInEachNamingStyleFromADirectoryAndFromAnArchive) {
    write_set("neogeo", {{"neo-geo.rom", 128 * kb},
                         {"ng-sm1.rom", 128 * kb},
                         {"ng-lo.rom", 64 * kb},
                         {"ng-sfix.rom", 128 * kb}});
    // The system looks for its header at 0x100, and this program has it in the second megabyte, in
    // swapped byte pairs. The length 8 keeps the zero byte in the middle of the literal.
    Bytes program(2 * mb, 0x11);
    std::ranges::copy(bytes_of(std::string_view("EN-OEG\0O", 8)), program.begin() + mb + 0x100);
    const std::pair<std::string, Bytes> chips[] = {
        {"p1", program},         {"m1", Bytes(kb, 0x22)}, {"v1", Bytes(kb, 0x33)},
        {"c1", Bytes(kb, 0x44)}, {"c2", Bytes(kb, 0x55)},
    };
    const struct {
        std::string set, before, after;
        bool zipped;
    } styles[] = {{"mslug", "201-x.", "", false},  {"kof94", "201-x.", "", true},
                  {"aof", "ours_", ".rom", false}, {"wh1", "OURS_", ".ROM", true},
                  {"whp", "201-", ".bin", false},  {"rbff1", "201-", ".bin", true}};

    for (const auto& [set, before, after, zipped] : styles) {
        SCOPED_TRACE(set);
        std::vector<ZipMember> files;
        for (const auto& [position, bytes] : chips) files.push_back({before + position + after, bytes});
        // Another version's program, which an archive of a whole family keeps in a folder.
        files.insert(files.begin(), {"other/" + files.front().name, Bytes(2 * mb, 0x66)});
        if (zipped) write_zip("roms/" + set + ".zip", files);
        for (const ZipMember& file : files) {
            if (!zipped) write_file("roms/" + set + "/" + file.name, file.bytes);
        }

        testing::internal::CaptureStdout();
        const bool loaded = load(set);
        EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("NO GOOD DUMP KNOWN"));
        ASSERT_TRUE(loaded);
        // The fixture's own load() hides the function of this name, hence the qualification.
        // Finding the header here means that the two megabytes changed places, and the next check
        // finds the first half's filler in the second.
        EXPECT_EQ(qova::load<u16>(&get_memory_region(REGION_CPU1)[0x100]), 'N' << 8 | 'E');
        EXPECT_EQ(get_memory_region(REGION_CPU1)[mb + 0x100], 0x11);
        EXPECT_EQ(get_memory_region(REGION_CPU2)[0], 0x22);
        EXPECT_EQ(get_memory_region(REGION_SOUND1)[0], 0x33);
        // The bytes of c1 and c2 alternate, so three bytes are enough to show the order.
        EXPECT_THAT(std::vector(&get_memory_region(REGION_GFX2)[0], &get_memory_region(REGION_GFX2)[3]),
                    ElementsAre(0x44, 0x55, 0x44));
    }
}

TEST_F(Cartridge, AChipDamagedInItsArchiveStopsTheRun) {
    write_set("neogeo", {{"neo-geo.rom", 128 * kb},
                         {"ng-sm1.rom", 128 * kb},
                         {"ng-lo.rom", 64 * kb},
                         {"ng-sfix.rom", 128 * kb}});
    std::vector<ZipMember> chips;
    // Each chip is filled with the letter of its name, "a.p1"[2] being 'p', which makes the
    // program's data easy to find in the archive.
    for (const auto& [name, size] : cartridge_with({})) chips.push_back({name, Bytes(size, name[2])});
    // The members must be stored, since compression would leave no run of 64 p's to search for.
    write_zip("roms/mslug.zip", chips, ZipMethod::stored);
    Bytes archive = read_file("roms/mslug.zip");
    const Bytes program(64, 'p');
    const auto damaged = std::ranges::search(archive, program).begin();
    // Flipping the data leaves the recorded CRC as it was, so the two no longer agree, and the
    // chip counts as not found although its file is listed.
    std::ranges::transform(damaged, damaged + 64, damaged, [](u8 byte) { return byte ^ 0xff; });
    write_file("roms/mslug.zip", archive);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(load("mslug"));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                AllOf(HasSubstr("a.p1         NOT FOUND (BAD CRC IN roms/mslug.zip, archive: "),
                      HasSubstr("ERROR: required files")));
}

TEST_F(Cartridge, ASetThatIsNotThereDoesNotLoad) {
    // The sets reach the error by different ways: a written list, a list with a BIOS file of its
    // own, and a layout sought from files, which can name only the position p1.
    for (const auto& [set, line] : {std::pair{"nam1975", "nam_c6.rom   NOT FOUND\n"},
                                    {"irrmaze", "im_bios.rom  NOT FOUND\n"},
                                    {"mslug", "p1 ROM       NOT FOUND\n"}}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(load(set));
        EXPECT_THAT(testing::internal::GetCapturedStdout(),
                    AllOf(HasSubstr(line), HasSubstr("ERROR: required files")));
    }
}

}  // namespace
}  // namespace qova
