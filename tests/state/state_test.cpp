// The save-state registry and its file.
#include <gmock/gmock.h>

#include "files/disk.h"
#include "state/registry.h"
#include "state/state_file.h"
#include "support/posted_message.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Collects the order in which hooks run. It is global because the hooks capture nothing, and it is
// not cleared, so just one test can add to it.
std::string calls;

// Registers four of its own members and saves or loads them through an image in memory. The
// registrations are deliberately not in name order, so the file's order shows the sorting.
class State : public testing::Test {
protected:
    State() {
        state_save_register_uint8("z80", 0, "bytes", bytes);
        state_save_register_int("m68000", 1, "a", number);
        state_save_register_uint16("m68000", 0, "b", word);
        state_save_register_bool("m68000", 0, "a", flag);
    }

    // The registry refers to the members, so it is emptied here, before they are destroyed and
    // before the next test registers the same names.
    ~State() override { state_save_reset(); }

    Bytes save(bool sound_on = true) {
        FileHandle file = replace_disk_file("state");
        state_save_save_begin();
        // Both contexts go into one file: each adds its entries between the common begin and
        // finish.
        for (const int context : {0, 1}) {
            state_save_set_instance(context);
            state_save_save_continue();
        }
        state_save_save_finish(*file, "game", sound_on);
        EXPECT_TRUE(osd_file_close(std::move(file)));
        return read_file("state");
    }

    // Restores the entries of one context only. A refused file returns before any entry is read.
    bool load(const Bytes& image, int context = 0, bool sound_on = true) {
        if (!state_save_load_begin(*open_memory_file(image), "game", sound_on)) return false;
        state_save_set_instance(context);
        state_save_load_continue();
        state_save_load_finish();
        return true;
    }

    TempDirectory directory;
    u8 bytes[2] = {1, 2};
    int number = 0x12345678;
    u16 word = 0xabcd;
    bool flag = true;
};

TEST_F(State, FileHoldsTheHeaderAndThenTheEntriesByName) {
    u8 duplicate = 0;
    // A second registration under the same name must add nothing: the file still ends with 1, 2.
    state_save_register_uint8("z80", 0, "bytes", duplicate);
    // The signature was worked out with another program's CRC-32.
    EXPECT_THAT(save(false), ElementsAre('Q', 'O', 'V', 'A', 'S', 'A', 'V', 'E', 1, 1,                  //
                                         'g', 'a', 'm', 'e', 0, 0, 0, 0, 0, 0, 0xa2, 0x1b, 0x10, 0x78,  //
                                         1, 0xcd, 0xab, 0x78, 0x56, 0x34, 0x12, 1, 2));
}

TEST_F(State, BigEndianFileIsSwappedExceptForInts) {
    Bytes image = save();
    // In the flag byte, 1 stands for sound off and 2 for big-endian data.
    image[9] = 0x02;
    // Offset 24 is the first entry, the bool. Any value but 0 has to load as true, not as the raw
    // byte.
    image[24] = 0x80;
    number = 0;
    ASSERT_TRUE(load(image));
    EXPECT_EQ(word, 0xcdab);
    EXPECT_EQ(number, 0x12345678);
    EXPECT_EQ(flag, true);
}

TEST_F(State, EntriesAndFunctionsKeepToTheirContext) {
    double level = 0.25;
    state_save_register_func_presave([] { calls += "machine "; });
    state_save_set_instance(1);
    state_save_register_double("cpu", 0, "level", level);
    state_save_register_func_presave([] { calls += "older "; });
    state_save_register_func_presave([] { calls += "newer "; });
    state_save_register_func_postload([] { calls += "loaded"; });

    const Bytes image = save();
    level = word = 0;
    // Only context 1 is loaded, so level comes back while word, which belongs to context 0, keeps
    // its 0.
    ASSERT_TRUE(load(image, 1));
    EXPECT_EQ(level, 0.25);
    EXPECT_EQ(word, 0);
    // Presave functions run context by context and, within one, the newest first.
    EXPECT_EQ(calls, "machine newer older loaded");
}

TEST_F(State, RefusedFileChangesNothing) {
    const Bytes good = save();
    const auto with_byte = [&](size_t offset, u8 value) {
        Bytes image = good;
        image[offset] = value;
        return image;
    };
    // The header has the magic at 0 to 7, the version at 8, the name at 10 to 19 and the signature
    // at 20 to 23. Offset 14 is the first byte of padding after the name, so an s there makes it
    // games.
    const std::pair<Bytes, const char*> cases[] = {
        {{}, "Error: This is not a qova save file"},
        {with_byte(7, 'X'), "Error: This is not a qova save file"},
        {with_byte(8, 2), "Error: Wrong version in save file (2, 1 expected)"},
        {with_byte(20, good[20] ^ 1), "Error: Incompatible save file (signature "},
        // Every cartridge of a board has the same registry.
        {with_byte(13, 'a'), "Error: Incompatible save file (game gama, expected game)"},
        {with_byte(14, 's'), "Error: Incompatible save file (game games, expected game)"},
        {{good.begin(), good.begin() + 12}, "Error: Save file is too short"},
        {{good.begin(), good.end() - 1}, "Error: Save file is too short"},
    };
    // Differs from the saved 0xabcd, so even a partial load would show. The image one byte short
    // therefore has to be refused before the first entry is stored.
    word = 7;
    for (const auto& [image, message] : cases) {
        EXPECT_FALSE(load(image));
        EXPECT_THAT(posted_message(), StartsWith(message));
    }
    EXPECT_EQ(word, 7);
}

TEST_F(State, SoundMismatchOnlyWarnsAndTheWarningArrivesWhole) {
    const std::pair<bool, const char*> cases[] = {
        {false, "Warning: Game was saved with sound off, but sound is on.  Result may be interesting."},
        {true, "Warning: Game was saved with sound on, but sound is off.  Result may be interesting."},
    };
    for (const auto& [saved_with_sound, warning] : cases) {
        const Bytes image = save(saved_with_sound);
        word = 0;
        // The sound setting is the opposite of the saved one, yet the load must succeed and
        // restore the values.
        EXPECT_TRUE(load(image, 0, !saved_with_sound));
        EXPECT_EQ(word, 0xabcd);
        EXPECT_EQ(posted_message(), warning);
    }
}

}  // namespace
}  // namespace qova
