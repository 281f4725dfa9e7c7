// What the numbered codes of a cheat file mean: when and how a subcheat writes its byte.
#pragma once

#include "base/types.h"

namespace qova {

enum class CheatAction : u8 {
    none,
    write,            // the data, then rest for the delay
    set_bits,         // the same with the byte OR the data
    clear_bits,       // the same with the byte AND NOT the data
    write_late,       // once the byte differs from the data, write after the delay
    write_unless,     // look twice, two frames apart, and write unless the byte changed by `change`
    write_on_change,  // remember the byte, and write when it differs from that
};

enum class CheatTarget : u8 {
    bus,        // through the CPU's memory map, handlers and all
    region,     // straight into the CPU's program image
    map_block,  // straight into the memory behind a range of the CPU's write map
    eeprom,
};

struct CheatCode {
    enum Flag : u16 {
        once = 0x001,            // done after its first write
        one_shot = 0x002,        // the menus offer "Set" in place of "On" and "Off"
        user_value = 0x004,      // the player chooses the data; the file gives its maximum
        bcd = 0x008,             // that value is binary-coded decimal
        from_one = 0x010,        // it may not be 0
        shown_plus_one = 0x020,  // it is shown one higher than it is stored
        no_watch = 0x040,        // Watch Value passes it over
        makes_watch = 0x080,     // shows its byte while the cheat is on
        label = 0x100,           // a heading in the list
    };

    int number;
    CheatAction action = CheatAction::none;
    int delay_seconds = 0;
    CheatTarget target = CheatTarget::bus;
    int flags = 0;
    int change = 0;

    constexpr bool has(Flag flag) const { return flags & flag; }
    constexpr bool is_watchable() const { return action != CheatAction::none && !has(no_watch); }

    // The game never repairs an image, so a lasting patch is undone when its cheat is switched off.
    constexpr bool restores_backup() const { return target != CheatTarget::bus && !has(once); }
};

constexpr int watch_code = 998;
constexpr int label_code = 999;

// A number without a meaning gives a code that does nothing.
CheatCode cheat_code(int number);

// The nearest number with a meaning above `number`, or for a negative step below it, going round at the ends.
int next_cheat_code(int number, int step);

}  // namespace qova
