// The running game's cheats. A cheat is a named list of subcheats, each of which looks after one byte.
#pragma once

#include <string>
#include <vector>

#include "cheat/access.h"
#include "cheat/codes.h"
#include "input/codes.h"

namespace qova {

constexpr size_t max_cheats = 3000;
constexpr size_t max_subcheats = 80;

struct SubcheatEntry {
    CpuAddress place;
    u8 data = 0;
    u8 maximum = 0xff;  // of a value that the player chooses
    CheatCode code = cheat_code(0);

    // Starts afresh whenever the cheat is switched on.
    struct Progress {
        int countdown = 0;     // frames to rest
        bool waiting = false;  // it has remembered the byte, or begun its delay
        bool done = false;
        u8 compare = 0;  // the remembered byte
        u8 backup = 0;   // the byte of an image before it was patched
    } progress = {};

    // The byte that the file and the editor have for it.
    u8& stated_byte() { return code.has(CheatCode::user_value) ? maximum : data; }
    u8 stated_byte() const { return code.has(CheatCode::user_value) ? maximum : data; }
};

struct CheatEntry {
    int id = 0;  // unlike its row, this stays when others are inserted or removed
    std::string name;
    std::string description;
    std::vector<SubcheatEntry> subcheats;  // never empty
    int flags = 0;                         // of the code that was given to a subcheat last
    bool active = false;
    InputCode activation_key = CODE_NONE;
    bool key_held = false;

    bool has(CheatCode::Flag flag) const { return flags & flag; }
};

inline std::vector<CheatEntry> cheat_table;

// Gives a subcheat its code. With `is_new`, its data is still the byte that a file stated.
void cheat_apply_code_flags(CheatEntry& cheat, SubcheatEntry& subcheat, int code, bool is_new);

// Makes a nameless cheat with one blank subcheat, in front of `row` or at the end. Null when the table is
// full.
CheatEntry* cheat_entry_insert(size_t row = max_cheats);

// Appends a cheat that holds a byte at a value.
void cheat_add_hold(std::string name, CpuAddress place, u8 value);

// What an active cheat wrote stays written. A row past the end removes nothing.
void cheat_entry_remove(size_t row);

// A position past the end stands for the last subcheat. Neither goes beyond the limits of 1 and
// max_subcheats.
void subcheat_insert_new(CheatEntry& cheat, size_t position);
void subcheat_entry_remove(CheatEntry& cheat, size_t position);

}  // namespace qova
