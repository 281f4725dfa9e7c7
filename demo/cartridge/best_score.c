// Both places start with the same record: the letters "QV" and the score, high byte first.
#include "best_score.h"

enum { signature = 'Q' << 8 | 'V', highest_score = 999999 };

// A record without the signature, or with a score out of range, counts as 0, so any real score
// replaces it.
static u32 score_in(u16 mark, u16 high, u16 low) {
    const u32 score = (u32)high << 16 | low;
    return mark == signature && score <= highest_score ? score : 0;
}

// A word takes two entries of the card, with one byte in each: word 1 lies in entries 2 and 3.
static u16 read_card_word(u16 index) {
    return memory_card[2 * index][1] << 8 | memory_card[2 * index + 1][1];
}

static void write_card_word(u16 index, u16 word) {
    memory_card[2 * index][1] = word >> 8;
    memory_card[2 * index + 1][1] = word;
}

u32 update_best_score(u32 score) {
    const bool has_card = !(start_input & card_absent_bits);
    const u32 on_board = score_in(backup_ram[0], backup_ram[1], backup_ram[2]);
    const u32 on_card = has_card ? score_in(read_card_word(0), read_card_word(1), read_card_word(2)) : 0;
    if (on_board > score) score = on_board;
    if (on_card > score) score = on_card;

    // Each place is written only when its own record is lower, so most calls write nothing. A
    // better card also raises the board's record, and the other way round.
    if (score > on_board) {
        unlock_backup_ram = 0;
        backup_ram[0] = signature;
        backup_ram[1] = score >> 16;
        // Keeps the low 16 bits: 70000 is stored as 1 and 4464.
        backup_ram[2] = score;
        lock_backup_ram = 0;
    }
    if (has_card && score > on_card) {
        write_card_word(0, signature);
        write_card_word(1, score >> 16);
        write_card_word(2, score);
    }
    return score;
}
