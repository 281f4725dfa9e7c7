// How the player gets about in the menus. A page is a function that is called once a frame while it is open:
// it draws itself, reads the keys, and says whether it stays. Its parent keeps its cursor for it.
#pragma once

#include <vector>

#include "input/ui_keys.h"
#include "machine/bitmap.h"

namespace qova {

constexpr int menu_repeat_speed = 8;

// How a held key repeats: ui_key_pressed_repeat, or something like it.
using RepeatTest = bool (*)(PortType type, int speed);

enum class MenuResult {
    stay,
    back,       // to the parent page
    close_all,  // the Config Menu key
};

// The player's place in a page and, through it, in the pages that are open below.
class MenuCursor {
public:
    int row = 0;
    bool editing = false;  // the row is taking keys for its value

    // Follows UI Up and UI Down round a list. A move ends the editing, and gives true.
    bool move(int row_count, RepeatTest pressed = ui_key_pressed_repeat);

    void open_page();
    bool page_is_open() const { return !below_.empty(); }

    // Gives the open page its frame, with any further arguments behind its cursor. The result is that of
    // this page, which stays when the other only went back to it.
    template <class Page, class... Arguments>
    MenuResult run_page(Page page, PixelBitmap& bitmap, Arguments&&... arguments) {
        const MenuResult result = page(bitmap, below_.front(), arguments...);
        if (result != MenuResult::stay) below_.clear();
        return result == MenuResult::close_all ? result : MenuResult::stay;
    }

private:
    std::vector<MenuCursor> below_;  // none or one
};

using MenuPage = MenuResult (*)(PixelBitmap& bitmap, MenuCursor& cursor);

// Ends a page's frame: reads the two keys that leave it. `return_chosen` leaves it as UI Cancel does.
MenuResult read_exit_keys(bool return_chosen = false);

// The same for a window whose only row is the way back.
MenuResult read_window_keys();

// -1 for UI Left, +1 for UI Right, else 0.
int read_step(int speed = menu_repeat_speed, RepeatTest pressed = ui_key_pressed_repeat);

// A value stepped past either end of 0 to `count` - 1 comes in at the other.
constexpr int wrap_around(int value, int count) {
    return (value % count + count) % count;
}

// Either of the two keys.
bool shift_held();
bool control_held();
bool alt_held();

}  // namespace qova
