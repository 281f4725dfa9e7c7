// Two parts: a cheat file, all of whose cheats are switched on, and keys for the cheat menu.
#include "base/text.h"
#include "cheat/codes.h"
#include "cheat/engine.h"
#include "target.h"

namespace qova {
namespace {

constexpr int cheat_menu_row = 6;

// One cheat of every code.
Bytes every_code() {
    std::string text;
    int code = 0;
    // Code 0 is both the start and the sign that next_cheat_code has come round, so the test has
    // to follow the first step. Code 1 gives "demo:1:100001:09:001:Code": the CPU alternates, and
    // every code has an address of its own.
    do {
        text += string_printf("demo:%d:%X:09:%03d:Code\n", code % 2, 0x100000 + code, code);
        code = next_cheat_code(code, 1);
    } while (code != 0);
    return bytes_of(text);
}

// Unlike RAM, the board's registers do something when they are written.
Bytes register_writes() {
    std::string text;
    for (const u32 address : {0x2ffff1, 0x300001, 0x320000, 0x380051, 0x3a000f, 0x3c0003, 0x3c000d}) {
        text += string_printf("demo:0:%X:07:000:Register\n", address);
        // The further lines belong to the cheat above them and fill it up to max_subcheats writes.
        // The register gets 7 first, then 1, 2, 3 and so on.
        for (size_t line = 1; line < max_subcheats; ++line) {
            text += string_printf("demo:0:%X:%zX:500\n", address, line);
        }
    }
    return bytes_of(text);
}

std::vector<Bytes> cheat_seeds() {
    // Mixes both kinds of line ends with a comment, a second line for one cheat, and a line for
    // another game.
    const Bytes few = bytes_of(
        "; a comment\r\ndemo:0:100010:63:074:Lives:Choose how many\r\ndemo:1:F800:01:500\r\n"
        "demo:0:0:0:999:Label\ndemo:0:100020:0:998:Watch\nother:0:0:0:0:Not this game\n");
    const auto in_menu = [&](std::initializer_list<InputCode> keys) {
        return join_parts({few, keys_in_setup_menu(cheat_menu_row, keys)});
    };
    return {every_code(), register_writes(),
            in_menu({KEY_ENTER, KEY_RIGHT, KEY_LEFT, KEY_ENTER, KEY_W, KEY_S, KEY_DOWN, KEY_D, KEY_A}),
            in_menu({KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_DOWN,
                     KEY_LEFT}),
            in_menu({KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_ENTER, KEY_ENTER, KEY_DOWN, KEY_RIGHT})};
}

bool run_cheat(Input input) {
    write_file("cheat.dat", take_part(input));
    cheat_system_init();
    // Noted before the keys are played, since what is done in the menu may change the table.
    const bool has_cheats = !cheat_table.empty();
    for (CheatEntry& cheat : cheat_table) cheat_switch(cheat, true);
    play_frames(3);
    play_keys(input);
    // The game stays loaded, so cheats left on would go on acting in later inputs.
    for (CheatEntry& cheat : cheat_table) cheat_switch(cheat, false);
    return has_cheats;
}

}  // namespace

const FuzzTarget cheat_target = {"cheat", cheat_seeds, run_cheat, BoardSetup{.sound = true}};

}  // namespace qova
