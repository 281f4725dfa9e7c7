// Memory card files: above all, that no card is ever lost.
#include "drivers/neogeo/memory_card.h"

#include <gtest/gtest.h>

#include "base/message.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

// Takes memory cards through creation, insertion, writes by the emulated machine and ejection, and
// checks the file that each step leaves. The card is global state, set up afresh by the fixture,
// while the files lie in its temporary directory. Set bits in a write's mask, such as 0xff00 here,
// mark the half of the word that is left alone.
constexpr u16 low_byte_only = 0xff00;

class MemoryCard : public testing::Test {
protected:
    void SetUp() override { neogeo_memcard_init(); }

    // The flag and the number are set only after a successful load. A failed assertion leaves this
    // helper alone, not the test that called it.
    static void insert(int number) {
        ASSERT_TRUE(neogeo_memcard_load(number));
        neogeo_memcard_inserted = true;
        neogeo_memcard_number = number;
    }

    TempDirectory directory_;
};

TEST_F(MemoryCard, IsCreatedOnceAndSavedWhenEjected) {
    EXPECT_FALSE(neogeo_memcard_load(5));
    ASSERT_TRUE(neogeo_memcard_create(5));
    insert(5);
    neogeo_memcard_write(2047, 0x5a, low_byte_only);
    EXPECT_EQ(neogeo_memcard_eject(), EjectResult::ejected);
    EXPECT_EQ(neogeo_memcard_read(2047, 0), 0xffff);
    EXPECT_EQ(neogeo_memcard_eject(), EjectResult::no_card);
    EXPECT_FALSE(neogeo_memcard_create(5));

    // A new card is all zeros, and each word offset stands for one byte of the file, so offset
    // 2047 is the last of 2048.
    Bytes expected(2048);
    expected.back() = 0x5a;
    EXPECT_EQ(read_file("memcard/MEMCARD.005"), expected);
}

TEST_F(MemoryCard, StaysInsertedWhenItCannotBeSaved) {
    ASSERT_TRUE(neogeo_memcard_create(1));
    insert(1);
    neogeo_memcard_write(0, 0x77, low_byte_only);
    // A plain file takes the directory's name, so the save has nowhere to go until it is removed
    // below.
    std::filesystem::remove_all("memcard");
    write_file("memcard", "in the way");

    EXPECT_EQ(neogeo_memcard_eject(), EjectResult::save_failed);
    EXPECT_TRUE(take_posted_message());
    EXPECT_EQ(neogeo_memcard_read(0, 0), 0xff77);

    std::filesystem::remove("memcard");
    EXPECT_EQ(neogeo_memcard_eject(), EjectResult::ejected);
    EXPECT_EQ(read_file("memcard/MEMCARD.001").at(0), 0x77);
}

TEST_F(MemoryCard, OneThatWasNotInsertedIsCreatedButNeverRewritten) {
    EXPECT_TRUE(neogeo_memcard_save());
    EXPECT_EQ(read_file("memcard/MEMCARD.000"), Bytes(2048));

    const Bytes from_another_run(2048, 0x42);
    write_file("memcard/MEMCARD.000", from_another_run);
    // The eject finds a card although insert() was never called, yet it must not write its zeros
    // over the file.
    EXPECT_EQ(neogeo_memcard_eject(), EjectResult::ejected);
    EXPECT_EQ(read_file("memcard/MEMCARD.000"), from_another_run);
}

}  // namespace
}  // namespace qova
