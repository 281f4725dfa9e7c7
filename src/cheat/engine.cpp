/*
 * Runs the cheats that are switched on, once in each frame. `cheat_frame_update` hands every cheat
 * to `run_cheat`, which follows its activation key and then lets each subcheat count down or act.
 * What a subcheat remembers between frames is in its `progress`, which `cheat_switch` clears when
 * it turns a cheat on. Turning it off puts back patched bytes and frees the cheat's watches, so
 * `active` should change only through that function. `cheat_system_init` has to fill the table
 * before the first frame.
 */
#include "cheat/engine.h"

#include <algorithm>

#include "base/message.h"
#include "cheat/database.h"
#include "cheat/search.h"
#include "cheat/watches.h"
#include "files/open.h"
#include "input/code_table.h"
#include "input/key_repeat.h"
#include "machine/machine.h"
#include "ui/navigation.h"
#include "ui/text.h"

namespace qova {
namespace {

u8 peek(const SubcheatEntry& subcheat) {
    return cheat_peek(subcheat.code.target, subcheat.place);
}

void write(SubcheatEntry& subcheat, u8 value) {
    cheat_poke(subcheat.code.target, subcheat.place, value);
    subcheat.progress.done = subcheat.code.has(CheatCode::once);
}

// Five seconds at 60 frames per second give 300 frames of rest, and a fraction of a frame is
// dropped. With no delay the count is 0 and the subcheat acts again in the next frame.
void rest(SubcheatEntry& subcheat) {
    subcheat.progress.countdown =
        static_cast<int>(subcheat.code.delay_seconds * Machine->machine_record->frames_per_second);
}

void write_and_rest(SubcheatEntry& subcheat, u8 value) {
    write(subcheat, value);
    rest(subcheat);
}

// Works in two visits. The first finds a differing byte and starts the delay, the second writes
// without looking again, even if the byte has meanwhile returned to the data.
void write_late(SubcheatEntry& subcheat) {
    bool& waiting = subcheat.progress.waiting;
    if (waiting) {
        write(subcheat, subcheat.data);
        waiting = false;
    } else if (peek(subcheat) != subcheat.data) {
        rest(subcheat);
        waiting = true;
    }
}

// The first visit stores the byte and lets one frame pass, the next compares.
void write_after_comparing(SubcheatEntry& subcheat) {
    SubcheatEntry::Progress& progress = subcheat.progress;
    if (!progress.waiting) {
        progress.compare = peek(subcheat);
        progress.countdown = 1;
        progress.waiting = true;
        return;
    }
    // With code 8, whose change is -1, a byte going from 5 to 4 is left alone, while one that
    // stays at 5 is overwritten.
    if (peek(subcheat) != progress.compare + subcheat.code.change) write(subcheat, subcheat.data);
    // `write_unless` takes a new first look next time. `write_on_change` stays in the comparing
    // state and keeps its first byte for good.
    progress.waiting = subcheat.code.action == CheatAction::write_on_change;
}

void run_subcheat(SubcheatEntry& subcheat) {
    if (subcheat.progress.done) return;
    if (subcheat.progress.countdown > 0) {
        --subcheat.progress.countdown;
        return;
    }
    switch (subcheat.code.action) {
    case CheatAction::none: break;
    case CheatAction::write: write_and_rest(subcheat, subcheat.data); break;
    case CheatAction::set_bits: write_and_rest(subcheat, peek(subcheat) | subcheat.data); break;
    case CheatAction::clear_bits: write_and_rest(subcheat, peek(subcheat) & ~subcheat.data); break;
    case CheatAction::write_late: write_late(subcheat); break;
    case CheatAction::write_unless:
    case CheatAction::write_on_change: write_after_comparing(subcheat); break;
    }
}

void follow_activation_key(CheatEntry& cheat) {
    // A cheat with a value for the player to choose is left to the menu, where that value is asked
    // for.
    if (cheat_menu_open || cheat.has(CheatCode::label) || cheat.has(CheatCode::user_value)) return;
    if (newly_pressed(input_code_pressed(cheat.activation_key), cheat.key_held)) {
        // A one-shot cheat is only ever asked to switch on, and the call does nothing if it is on
        // already.
        cheat_switch(cheat, cheat.has(CheatCode::one_shot) || !cheat.active);
    }
}

void run_cheat(CheatEntry& cheat) {
    follow_activation_key(cheat);
    if (!cheat.active) return;
    std::ranges::for_each(cheat.subcheats, run_subcheat);
    const auto is_done = [](const SubcheatEntry& subcheat) { return subcheat.progress.done; };
    // A subcheat without `once` is never done, so one of them keeps the whole cheat on. That also
    // keeps a watch cheat, which writes nothing, on the screen.
    if (std::ranges::all_of(cheat.subcheats, is_done)) cheat_switch(cheat, false);
}

void toggle(bool& setting, UiText name) {
    setting = !setting;
    ui_show_message_secs(1, "%s %s", ui_get_string(name).c_str(), ui_on_off(setting).c_str());
}

void switch_on(CheatEntry& cheat) {
    for (SubcheatEntry& subcheat : cheat.subcheats) {
        // Must come before the backup is taken, since the backup is part of `progress`.
        subcheat.progress = {};
        if (subcheat.code.has(CheatCode::makes_watch)) watch_add(subcheat.place, cheat.id);
        if (subcheat.code.restores_backup()) subcheat.progress.backup = peek(subcheat);
    }
    cheat_used = true;
}

void switch_off(CheatEntry& cheat) {
    for (const SubcheatEntry& subcheat : cheat.subcheats) {
        if (subcheat.code.restores_backup()) {
            cheat_poke(subcheat.code.target, subcheat.place, subcheat.progress.backup);
        }
    }
    watches_free_owned_by(cheat.id);
}

}  // namespace

void cheat_system_init() {
    cheat_used = false;
    cheats_enabled = true;
    watches_reset();
    search_reset();
    cheat_files_load_all();
}

void cheat_system_exit() {
    // Drops the cheats without switching them off, so no backups are written back here.
    cheat_table.clear();
    search_reset();
}

void cheat_frame_update(PixelBitmap& bitmap) {
    watch_display(bitmap);
    // While cheats are disabled, countdowns stop and activation keys are not followed either.
    if (cheats_enabled) std::ranges::for_each(cheat_table, run_cheat);

    if (ui_key_pressed_once(IPT_UI_TOGGLE_CHEAT)) {
        if (shift_held()) {
            toggle(watches_visible, UiText::watchpoints);
        } else if (std::ranges::any_of(cheat_table, &CheatEntry::active)) {
            toggle(cheats_enabled, UiText::cheats);
        }
    }
    // Cleared after the cheats have run. An open menu sets it again in its next frame, so it
    // lapses by itself once the menu closes.
    cheat_menu_open = false;
}

void cheat_switch(CheatEntry& cheat, bool activate) {
    // Switching on twice would otherwise take the already patched byte as the backup and lose the
    // real one.
    if (cheat.active == activate) return;
    cheat.active = activate;
    if (activate) {
        switch_on(cheat);
    } else {
        switch_off(cheat);
    }
}

}  // namespace qova
