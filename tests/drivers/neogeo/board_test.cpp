// The whole board, running check_board.c and check_sound.s.
#include <gmock/gmock.h>

#include <ctime>

#include "cpu/cpuintrf.h"
#include "drivers/neogeo/check_cartridge.h"
#include "drivers/neogeo/check_results.h"
#include "drivers/neogeo/memory_card.h"
#include "machine/machine.h"
#include "options/run_options.h"
#include "support/running_game.h"
#include "video/palette.h"
#include "video/pixels.h"

namespace qova {
namespace {

using testing::ElementsAre;
using Words = std::vector<u16>;

// A program that never gets through its checks is given up after this many frames.
constexpr int frame_limit = 300;

// The bytes are put together high byte first, as the 68000 on CPU 0 sees them.
u16 read_word(u32 address) {
    return static_cast<u16>(cpunum_read_byte(0, address) << 8 | cpunum_read_byte(0, address + 1));
}

u16 result(int index) {
    return read_word(check_results_address + 2 * index);
}

// `at_start` is called before the program gets to its first check.
Words run_checks(
    const GameRecord& game, const std::function<void()>& at_start = [] {}) {
    // The indexes below `steps` are results. The word at `steps` itself is the counter that the
    // program writes once all checks are done.
    Words results(steps);
    EXPECT_TRUE(run_game_while(game, [&](int frame) {
        if (frame == 1) at_start();
        EXPECT_LT(frame, frame_limit);
        // The results are copied in every frame because the board's memory cannot be read once the
        // run is over.
        for (int index = 0; index < steps; ++index) results[index] = result(index);
        // The counter leaves 0 only in the program's drawing loop, so anything else there means
        // that every result is final.
        return result(steps) == 0 && frame < frame_limit;
    }));
    return results;
}

Words slice(const Words& results, int first, int count) {
    return {results.begin() + first, results.begin() + first + count};
}

TEST(Board, PassesCommandsAndSwitchesBanks) {
    const Words results = run_checks(CheckCartridge().on(neogeo_machine));
    EXPECT_EQ(results[reply_to_command], 0x13);
    EXPECT_EQ(results[reply_after_word_write], 0x13);
    // The answers are numbers of 2 KB pages. At power-on each window shows the ROM at its own
    // address: page 30 is 0xf000, 28 is 0xe000, 24 is 0xc000 and 16 is 0x8000.
    EXPECT_THAT(slice(results, z80_windows_at_power_on, 4), ElementsAre(30, 28, 24, 16));
    // The windows are 2, 4, 8 and 16 KB long and each counts in its own size, so page 3 starts at
    // 2 KB page 3, 6, 12 and 24.
    EXPECT_THAT(slice(results, z80_windows_at_page_3, 4), ElementsAre(3, 6, 12, 24));
    // The third read follows a switch to bank 5, which this cartridge lacks, and shows the first
    // bank again.
    EXPECT_THAT(slice(results, program_banks, 3), ElementsAre(0xb0b0, 0xb1b1, 0xb0b0));
    EXPECT_EQ(results[past_end_of_program], 0);
}

TEST(Board, AnswersForTheZ80WhileSoundIsOff) {
    run_options.samplerate = 0;
    // The Z80 program would answer 0x13, as in the test above, so 0x01 can only come from the
    // driver.
    EXPECT_EQ(run_checks(CheckCartridge().on(neogeo_machine))[reply_to_command], 0x01);
}

TEST(Board, RaisesTheRasterInterruptOnItsLineOfTheNextFrame) {
    // Raster line 100 is scan line 78, and the control register reports blanking on the interrupt's line.
    for (const auto& [set, scanline] : {std::pair{"check", 78}, {"zedblade", 96}}) {
        const Words results = run_checks(CheckCartridge(set).on(neogeo_raster_machine));
        EXPECT_EQ(results[frames_to_raster_interrupt], 2);
        EXPECT_EQ(results[control_in_raster_interrupt], 0x8000 | scanline << 7);
        EXPECT_EQ(results[repeated_raster_interrupts], 17);
    }
    // Without raster interrupts the handler never runs and its result keeps the 0 it started with.
    EXPECT_EQ(run_checks(CheckCartridge().on(neogeo_machine))[control_in_raster_interrupt], 0);
}

TEST(Board, ShiftsOutTheHostsDate) {
    // Taken before the run, so that the date read from the chip has to lie between this and the
    // time afterwards.
    const std::time_t start = std::time(nullptr);
    const Words results = run_checks(CheckCartridge().on(neogeo_machine));
    // Each nibble is a decimal digit, so 0x59 gives 59. Higher bits are masked off, which lets the
    // callers pass a whole word for its low byte.
    const auto decimal = [](int bcd) { return (bcd >> 4 & 0xf) * 10 + (bcd & 0xf); };
    const Words stream = slice(results, calendar_stream, 3);
    std::tm date = {.tm_sec = decimal(stream[0]),
                    .tm_min = decimal(stream[0] >> 8),
                    .tm_hour = decimal(stream[1]),
                    .tm_mday = decimal(stream[1] >> 8),
                    .tm_mon = (stream[2] >> 4 & 0xf) - 1,
                    .tm_year = 100 + decimal(stream[2] >> 8),
                    .tm_isdst = std::localtime(&start)->tm_isdst};
    const std::time_t read = std::mktime(&date);
    EXPECT_GE(read, start);
    EXPECT_LE(read, std::time(nullptr));
    // mktime has filled in the weekday that belongs to the date, and the chip's own has to agree.
    EXPECT_EQ(stream[2] & 0xf, date.tm_wday);
    EXPECT_EQ(results[calendar_pulses], 2);
}

TEST(Board, LocksBackupRamAndKeepsItBetweenRuns) {
    const CheckCartridge cartridge;
    const Words results = run_checks(cartridge.on(neogeo_machine));
    // The program adds 0x1234 to what it finds and then sets the low byte to 0x56. From 0 that
    // gives 0x1256, and the 0xdead written under the lock leaves no trace.
    EXPECT_EQ(results[sram_after_writes], 0x1256);
    EXPECT_EQ(results[sram_guard_word], 0x0301);

    const Bytes file = read_file("nvram/check.nv");
    ASSERT_EQ(file.size(), 8192u);
    EXPECT_THAT((Bytes{file[2], file[3]}), ElementsAre(0x12, 0x56));
    // The second run starts from the saved word: 0x1256 + 0x1234 = 0x248a, and with the low byte
    // replaced 0x2456.
    EXPECT_EQ(run_checks(cartridge.on(neogeo_machine))[sram_after_writes], 0x2456);

    // The program writes 0x0202 and then 0x0301. Under this set's name the driver keeps the first.
    EXPECT_EQ(run_checks(CheckCartridge("garoup").on(neogeo_machine))[sram_guard_word], 0x0202);
}

TEST(Board, SavesTheCardEvenWhenBackupRamCannotBe) {
    const CheckCartridge cartridge;
    const Words without_card = run_checks(cartridge.on(neogeo_machine));
    EXPECT_EQ(without_card[card_slot_status], 0xff);
    EXPECT_EQ(without_card[card_word], 0xffff);

    std::filesystem::remove_all("nvram");
    // A plain file of that name stands where the directory would have to be, so backup RAM cannot
    // be saved.
    write_file("nvram", "in the way");
    write_file("memcard/MEMCARD.007", Bytes(2048, 0x20));
    // The card has to be in before the program reads the slot, which is what the hook at the first
    // frame is for.
    const Words with_card = run_checks(cartridge.on(neogeo_machine), [] {
        neogeo_memcard_inserted = static_cast<bool>(neogeo_memcard_load(7));
        neogeo_memcard_number = 7;
    });
    EXPECT_EQ(with_card[card_slot_status], 0x8f);
    // The card gives only the low byte, raised by the program from 0x20 to 0x21, and the upper
    // half reads as 0xff. The word write of 0xdead does not reach it.
    EXPECT_EQ(with_card[card_word], 0xff21);
    EXPECT_EQ(read_file("memcard/MEMCARD.007").at(3), 0x21);
}

TEST(Board, BootsIntoTheCardManagerOnce) {
    const CheckCartridge cartridge;
    neogeo_memcard_manager_request = true;
    EXPECT_EQ(run_checks(cartridge.on(neogeo_machine))[boot_jump_target], 0x500a);
    // The request was used up by the first run, so the second boots through the usual jump.
    const Words results = run_checks(cartridge.on(neogeo_machine));
    EXPECT_EQ(results[boot_jump_target], 0x1b6a);
    EXPECT_EQ(results[territory_word], 0x8002);
}

TEST(Board, SelectsATrackballAxisOnlyWithTheAlternateBiosAndATrackball) {
    const CheckCartridge cartridge;
    const auto read_with_y_selected = [&](std::span<const PortDefinition> ports, bool alternate_bios) {
        GameRecord game = cartridge.on(neogeo_machine);
        game.port_definitions = ports;
        if (alternate_bios) {
            // The call that the alternate layout is known by moves to its place.
            game.driver_init = [] {
                const std::span<u8> bios = get_memory_region(REGION_USER1);
                std::swap_ranges(&bios[0x11b00], &bios[0x11b04], &bios[0x10c2a]);
                // The driver looks for the call while it starts, so the move has to come first.
                neogeo_driver_init();
            };
        }
        u8 value = 0;
        EXPECT_TRUE(run_game_while(game, [&](int frame) {
            // Only the Y axis moves. A read that differs from the X axis at rest therefore comes
            // from Y.
            fake_osd.trackballs[0] = {0, 100};
            cpunum_write_byte(0, 0x380001, 1);
            value = cpunum_read_byte(0, 0x300000);
            return frame < 4;
        }));
        return value;
    };
    EXPECT_NE(read_with_y_selected(irrmaze_input_ports, true), 0x7f);
    // With the standard BIOS the write does not switch axes, and X, which has not moved, reads
    // 0x7f.
    EXPECT_EQ(read_with_y_selected(irrmaze_input_ports, false), 0x7f);
    // Without a trackball the port still shows the buttons, none of them pressed.
    EXPECT_EQ(read_with_y_selected(neogeo_input_ports, true), 0xff);
}

TEST(Board, ReadsEachCabinetsControlsAsWired) {
    // The calendar's two bits in the coin register change by themselves.
    constexpr u16 calendar_bits = 0x00c0;
    const struct {
        std::span<const PortDefinition> ports;
        // A pressed control reads as 0, so holding the test switch clears bit 7: 0xc0 becomes 0x40
        // and 0x80 becomes 0.
        u16 player1, player2, starts, coins, test_switch, test_switch_held;
    } cabinets[] = {
        {neogeo_input_ports, 0xffff, 0xff00, 0xff00, 0x27, 0x00c0, 0x0040},
        {irrmaze_input_ports, 0x7fff, 0xff00, 0xff00, 0x07, 0x0080, 0x0000},
    };
    const CheckCartridge cartridge;
    for (const auto& cabinet : cabinets) {
        GameRecord game = cartridge.on(neogeo_machine);
        game.port_definitions = cabinet.ports;
        EXPECT_TRUE(run_game_while(game, [&](int frame) {
            if (frame == 1) {
                EXPECT_EQ(neogeo_controller1_read(0, 0), cabinet.player1);
                EXPECT_EQ(neogeo_controller2_read(0, 0), cabinet.player2);
                EXPECT_EQ(neogeo_controller3_read(0, 0), cabinet.starts);
                EXPECT_EQ(neogeo_coin_sound_read(0, 0) & 0xff & ~calendar_bits, cabinet.coins);
                EXPECT_EQ(neogeo_test_switch_read(0, 0), cabinet.test_switch);
                // The key goes down only after the values at rest are checked, and the inputs get
                // until frame 3 to show it.
                fake_osd.pressed = {KEY_F2};
            }
            if (frame == 3) {
                EXPECT_EQ(neogeo_test_switch_read(0, 0), cabinet.test_switch_held);
            }
            return frame < 3;
        }));
    }
}

// The colour of every pixel, and then the work RAM.
Bytes picture_and_work_ram() {
    Bytes bytes;
    const ClipRect area = Machine->visible_area;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            // Colours are compared instead of pen numbers, so the result does not depend on how
            // pens were given out in a process.
            const Rgb color = palette_pen_color(pixel_get_fn(*Machine->scrbitmap, x, y));
            bytes.insert(bytes.end(), {color.r, color.g, color.b});
        }
    }
    for (u32 address = 0x100000; address < 0x110000; ++address) bytes.push_back(cpunum_read_byte(0, address));
    return bytes;
}

// The state is saved some steps after the program has switched its banks, so it holds settings
// that differ from those at power-on.
constexpr int step_of_save = step_of_other_banks + 5;
constexpr int step_of_comparison = step_of_save + 10;

Bytes run_to_comparison(const GameRecord& game, StateAction request, int at_step) {
    Bytes seen;
    bool requested = false;
    const bool ran = run_game_while(game, [&](int frame) {
        // A step can last for more than one frame, so the exchange makes sure that the request
        // goes out once.
        if (result(steps) == at_step && !std::exchange(requested, true)) {
            schedule_state_save_load(request, '1');
        }
        // A load has to have skipped steps.
        if (request == StateAction::load && result(steps) == at_step + 2) return false;
        if (result(steps) == step_of_comparison) seen = picture_and_work_ram();
        return seen.empty() && frame < frame_limit;
    });
    return ran ? seen : Bytes();
}

TEST(Board, GoesOnFromAStateThatAnotherProcessSaved) {
    for (const MachineRecord* machine : {&neogeo_machine, &neogeo_raster_machine}) {
        const CheckCartridge cartridge;
        const GameRecord game = cartridge.on(*machine);
        // The statement runs in a child process, so nothing but files can carry over to the load
        // below.
        ASSERT_EXIT(
            {
                write_file("expected", run_to_comparison(game, StateAction::save, step_of_save));
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), "");
        // With the child's backup RAM file gone, the contents have to come from the state.
        std::filesystem::remove_all("nvram");

        const Bytes seen = run_to_comparison(game, StateAction::load, 1);
        ASSERT_FALSE(seen.empty());
        // Comparing inside EXPECT_TRUE keeps a failure from printing every byte of both pictures.
        EXPECT_TRUE(seen == read_file("expected"));
    }
}

TEST(Board, SurvivesAStateFullOfNoise) {
    const CheckCartridge cartridge;
    const GameRecord game = cartridge.on(neogeo_raster_machine);
    std::mt19937 random(7);
    // The frames in between let a scheduled save or load take place, and let the board run on from
    // what was loaded.
    constexpr int frames_for_each = 4;
    EXPECT_TRUE(run_game_while(game, [&](int frame) {
        if (frame == 1) schedule_state_save_load(StateAction::save, '1');
        if (frame % frames_for_each != 0) return true;

        // The header stays as it was saved, so that the load goes on to the noise behind it.
        constexpr size_t header_size = 24;
        Bytes state = read_file("sta/check-1.sta");
        EXPECT_GT(state.size(), header_size);
        for (size_t at = header_size; at < state.size(); ++at) {
            // The first round fills the state with 0xff, which gives every field its extreme
            // value, and the later ones use random bytes.
            state[at] = frame == frames_for_each ? 0xff : static_cast<u8>(random());
        }
        write_file("sta/check-1.sta", state);
        schedule_state_save_load(StateAction::load, '1');
        return frame < 8 * frames_for_each;
    }));
}

}  // namespace
}  // namespace qova
