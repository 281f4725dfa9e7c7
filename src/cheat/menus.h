// The cheat menu and the pages below it.
#pragma once

#include "ui/navigation.h"

namespace qova {

MenuResult cheat_main_menu(PixelBitmap& bitmap, MenuCursor& cursor);

MenuResult cheat_list_menu(PixelBitmap& bitmap, MenuCursor& cursor);
MenuResult cheat_edit_list_menu(PixelBitmap& bitmap, MenuCursor& cursor);

MenuResult search_start_menu(PixelBitmap& bitmap, MenuCursor& cursor);
MenuResult search_continue_menu(PixelBitmap& bitmap, MenuCursor& cursor);
MenuResult search_results_menu(PixelBitmap& bitmap, MenuCursor& cursor);
MenuResult search_areas_menu(PixelBitmap& bitmap, MenuCursor& cursor);

// Undoes the last step of the search, or tells the player why not.
void search_restore_results();

MenuResult watch_list_menu(PixelBitmap& bitmap, MenuCursor& cursor);

}  // namespace qova
