// A cartridge that tries out the board and notes what it sees. Then it draws, frame after frame, from
// whatever the banks show.
#include "check_results.h"
#include "common/video.h"

// Volatile keeps the compiler from dropping or merging accesses, since a register can read
// differently each time.
#define AT(type, address) (*(volatile type*)(address))
#define RESULT(index) AT(u16, check_results_address + 2 * (index))

// The commands of check_sound.s.
enum { select_page = 0x40, read_window = 0x50 };

static u16 history[256];

// Writing sends a command to the Z80 and reading the same place gets its reply, here without any
// wait in between.
static u8 ask_z80(u8 command) {
    sound_command = command;
    return sound_command;
}

static void check_sound_link(void) {
    RESULT(reply_to_command) = ask_z80(0x12);
    // Both bytes carry command 0x20, and a reply to it would replace the earlier one. The frame
    // that follows gives the Z80 time to answer.
    AT(u16, 0x320000) = 0x2020;
    wait_for_vblank();
    RESULT(reply_after_word_write) = sound_command;

    for (u16 window = 0; window < 4; ++window) {
        RESULT(z80_windows_at_power_on + window) = ask_z80(read_window + window);
    }
    ask_z80(select_page + 3);
    for (u16 window = 0; window < 4; ++window) {
        RESULT(z80_windows_at_page_3 + window) = ask_z80(read_window + window);
    }
}

static void check_program_banks(void) {
    RESULT(program_banks) = AT(u16, 0x200000);
    program_bank = 1;
    RESULT(program_banks + 1) = AT(u16, 0x200000);
    // The two addresses are the first and the last word of the missing half, and the OR shows a
    // bit set in either.
    RESULT(past_end_of_program) = AT(u16, 0x280000) | AT(u16, 0x2ffffe);
    program_bank = 5;
    RESULT(program_banks + 2) = AT(u16, 0x200000);
}

void on_raster_interrupt(void) {
    // Only the first interrupt notes the register. Later ones just count.
    if (raster_count++ == 0) RESULT(control_in_raster_interrupt) = video_control & 0xff80;
    interrupt_acknowledge = acknowledge_raster;
}

static void check_raster_interrupt(void) {
    wait_for_vblank();
    video_control = raster_enable | raster_from_vblank;
    raster_position = 38400;
    u16 frames = 0;
    // The loop gives up after four frames, so a machine without raster interrupts gets through as
    // well.
    for (; frames < 4 && raster_count == 0; ++frames) wait_for_vblank();
    RESULT(frames_to_raster_interrupt) = frames;

    // Line 100 is due again. From there, every tenth line to the frame's end.
    raster_count = 1;
    video_control = raster_enable | raster_repeat;
    raster_position = 10 * clocks_per_line - 3;
    wait_for_vblank();
    // The count began at 1 to keep the handler from noting the control register again, and that 1
    // comes off here.
    RESULT(repeated_raster_interrupts) = raster_count - 1;
    video_control = 0;
}

static void check_calendar(void) {
    AT(u8, 0x380051) = 4;
    for (u16 position = 0; position < 48; ++position) {
        AT(u8, 0x380051) = 0;
        // Bit 7 of the coin register is the chip's data. Sixteen bits go into each word, lowest
        // first, and the OR relies on results that start at 0.
        RESULT(calendar_stream + position / 16) |= (coin_input >> 7) << position % 16;
        AT(u8, 0x380051) = 2;
    }
    for (u16 frame = 0; frame < 4; ++frame) {
        RESULT(calendar_pulses) += coin_input >> 6 & 1;
        wait_for_vblank();
    }
}

static void check_backup_ram_and_card(void) {
    // Adding makes the result depend on what an earlier run left, which shows whether backup RAM
    // was kept.
    backup_ram[1] += 0x1234;
    AT(u8, 0xd00003) = 0x56;
    lock_backup_ram = 0;
    // This write comes while the RAM is locked and must be lost.
    backup_ram[1] = 0xdead;
    unlock_backup_ram = 0;
    RESULT(sram_after_writes) = backup_ram[1];

    backup_ram[128] = 0x0202;
    backup_ram[128] = 0x0301;
    RESULT(sram_guard_word) = backup_ram[128];

    RESULT(card_slot_status) = start_input;
    // This is the low byte of the word at 0x800006, the half of the bus that the card answers on.
    ++memory_card[3][1];
    AT(u16, 0x800006) = 0xdead;
    RESULT(card_word) = AT(u16, 0x800006);
}

static void select_other_banks(void) {
    program_bank = 1;
    ask_z80(select_page + 5);
    AT(u8, 0x3a000f) = 0;  // palette bank 1
    for (u16 pen = 0; pen < 16; ++pen) palette_ram[0][pen] = 0x0f00 + pen * 0x11;
    use_board_fix = 0;
    lock_backup_ram = 0;
    vram_step = 33;
    vram_address = vram_fix_map + 0x42;
}

static void draw_step(u16 step) {
    // Backup RAM is locked by the time a state is saved, so this write is then lost and the next
    // line reads an old value. A load that forgot the lock would change the sum.
    backup_ram[2] = step;
    u16 seen = AT(u16, 0x200000) + backup_ram[2] + (video_control & 7) + (coin_input & 0x40);
    // Multiplying by 3 before each addition makes the order of the windows count, so two swapped
    // pages do not cancel out.
    for (u16 window = 0; window < 4; ++window) seen = seen * 3 + ask_z80(read_window + window);
    // Each entry builds on the one before, so a single wrong read after a load still shows at the
    // comparison.
    history[step & 0xff] = history[(step - 1) & 0xff] + seen;
    vram_data = seen & 0x0fff;
}

void cartridge_main(void) {
    allow_interrupts();
    wait_for_vblank();
    check_sound_link();
    check_program_banks();
    check_raster_interrupt();
    check_calendar();
    check_backup_ram_and_card();
    RESULT(territory_word) = AT(u16, 0xc00400);
    RESULT(boot_jump_target) = AT(u16, 0xc11b1a);

    for (u16 step = 1;; ++step) {
        wait_for_vblank();
        if (step == step_of_other_banks) select_other_banks();
        draw_step(step);
        // Written last, this tells the host that the checks are done and which step has been
        // drawn.
        RESULT(steps) = step;
    }
}
