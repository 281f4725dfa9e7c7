// The two files that keep what the player has changed: default.cfg with the general key assignments, and
// the game's own with its keys, DIP switches, analog settings, bookkeeping and mixer levels.
//
// A file that is damaged, or that was written for other ports, changes nothing: the player is told on the
// console, and the file is kept under a name of its own beside the one that is saved in its place.
#pragma once

namespace qova {

// Loads both files, and gives the ports their first values. True when the game has a file that could be
// used, which means that it has been run before.
bool input_settings_load();

// Saves both files, and puts the built-in key assignments back.
void input_settings_save();

}  // namespace qova
