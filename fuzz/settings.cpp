// Three parts: the file of default keys, the game's settings file, and keys for the menus that show them.
#include <filesystem>

#include "app/settings_files.h"
#include "input/coins.h"
#include "menus/setup_pages.h"
#include "support/fake_osd.h"
#include "target.h"
#include "video/screen.h"

namespace qova {
namespace {

constexpr const char* key_file = "cfg/default.cfg";
constexpr const char* game_file = "cfg/demo.cfg";

// A count that shows whether the game's file was taken.
constexpr u32 seed_coins = 77;

std::vector<Bytes> settings_seeds() {
    coin_count[0] = seed_coins;
    input_settings_save();
    const Bytes keys = read_file(key_file);
    const Bytes game = read_file(game_file);
    return {join_parts({keys, game}),
            join_parts({{}, game, keys_in_setup_menu(2, {KEY_RIGHT, KEY_DOWN, KEY_LEFT})}),
            join_parts({{}, game, keys_in_setup_menu(3, {KEY_RIGHT, KEY_DOWN, KEY_DOWN, KEY_LEFT})})};
}

bool run_settings(Input input) {
    // A damaged file is kept beside the new one, and these would pile up.
    std::filesystem::remove_all("cfg");
    write_file(key_file, take_part(input));
    write_file(game_file, take_part(input));
    coin_count[0] = 0;
    input_settings_load();
    const bool taken = coin_count[0] == seed_coins;

    for (const MenuPage page :
         {menu_input_general, menu_input_game, menu_dip_switches, menu_analog_controls, menu_bookkeeping}) {
        MenuCursor cursor;
        page(*draw_target_bitmap, cursor);
    }
    fake_osd.trackballs[0] = {100, -100};
    fake_osd.sticks[0] = {-128, 128};
    play_keys(input);
    return taken;
}

}  // namespace

const FuzzTarget settings_target = {"settings", settings_seeds, run_settings, BoardSetup{.trackball = true}};

}  // namespace qova
