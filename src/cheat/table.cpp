/*
 * Keeps the table of cheats and their subcheats within their limits. Insertions find their place
 * by row or position, clamped to the end, and new cheats get an id that doesn't depend on the row.
 * A subcheat's code is applied separately, which also sorts its stated byte into data or maximum.
 */
#include "cheat/table.h"

#include <algorithm>

#include "ui/text.h"

namespace qova {
namespace {

int last_cheat_id = 0;

auto subcheat_at(CheatEntry& cheat, size_t position) {
    // The subtraction relies on a cheat always having a subcheat; with none it would wrap round.
    return cheat.subcheats.begin() + std::min(position, cheat.subcheats.size() - 1);
}

}  // namespace

void cheat_apply_code_flags(CheatEntry& cheat, SubcheatEntry& subcheat, int code, bool is_new) {
    subcheat.code = cheat_code(code);
    subcheat.progress.countdown = 0;
    cheat.flags = subcheat.code.flags;

    if (!cheat.has(CheatCode::user_value)) {
        subcheat.maximum = 0xff;
    } else if (is_new) {
        // Must come before data is cleared below, since the stated byte is still in there.
        subcheat.maximum = subcheat.data;
    }
    if (is_new && (code == watch_code || code == label_code)) subcheat.data = 0;
    if (is_new && code == label_code) subcheat.place.address = 0;
}

CheatEntry* cheat_entry_insert(size_t row) {
    if (cheat_table.size() >= max_cheats) return nullptr;
    // The default row is max_cheats, which the clamp turns into the end of the table. The returned
    // pointer is good only until the table is changed again.
    CheatEntry& cheat = *cheat_table.emplace(cheat_table.begin() + std::min(row, cheat_table.size()));
    cheat.id = ++last_cheat_id;
    cheat.name = ui_get_string(UiText::none);
    cheat.subcheats.resize(1);
    return &cheat;
}

void cheat_add_hold(std::string name, CpuAddress place, u8 value) {
    if (CheatEntry* cheat = cheat_entry_insert()) {
        cheat->name = std::move(name);
        cheat->subcheats.front() = {place, value};
    }
}

void cheat_entry_remove(size_t row) {
    if (row < cheat_table.size()) cheat_table.erase(cheat_table.begin() + row);
}

void subcheat_insert_new(CheatEntry& cheat, size_t position) {
    // Inserts in front of the given subcheat, so a position past the end puts the new one before
    // the last, not behind it.
    if (cheat.subcheats.size() < max_subcheats) cheat.subcheats.emplace(subcheat_at(cheat, position));
}

void subcheat_entry_remove(CheatEntry& cheat, size_t position) {
    if (cheat.subcheats.size() > 1) cheat.subcheats.erase(subcheat_at(cheat, position));
}

}  // namespace qova
