// What check_board.c finds out, one word for each, in the board's plain RAM.
#pragma once

enum { check_results_address = 0x6a0000 };

enum CheckResult {
    reply_to_command,
    reply_after_word_write,
    z80_windows_at_power_on,  // four words: the 2 KB page that each window starts with, smallest window first
    z80_windows_at_page_3 = z80_windows_at_power_on + 4,
    program_banks = z80_windows_at_page_3 + 4,  // three words: the first of banks 0, 1 and 5
    past_end_of_program = program_banks + 3,
    frames_to_raster_interrupt,
    control_in_raster_interrupt,
    repeated_raster_interrupts,
    calendar_stream,  // three words, the first bits lowest
    calendar_pulses = calendar_stream + 3,
    sram_after_writes,
    sram_guard_word,
    card_slot_status,
    card_word,
    territory_word,
    boot_jump_target,
    steps,  // counts the frames after the checks
};

// At this step the program leaves the power-on choice of everything that can be selected.
enum { step_of_other_banks = 20 };
