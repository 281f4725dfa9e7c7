// The 2 KB memory card, and the numbered files that cards are kept in.
#pragma once

#include <string>

#include "base/types.h"

namespace qova {

constexpr int no_memory_card = -1;

// After a successful load, whoever asked for it sets both of these.
inline bool neogeo_memcard_inserted = false;
inline int neogeo_memcard_number = 0;

// Makes the next reset start the BIOS in its card manager.
inline bool neogeo_memcard_manager_request = false;

// Whether a card's file was read; when it was not, the file and why, for the console.
struct CardLoad {
    std::string path;
    std::string trouble;
    bool told = false;  // the file layer has just told the console why: the file could not be read

    explicit operator bool() const { return trouble.empty(); }
};

// Reads a card's file, over whatever the slot holds: eject first. Only a file of exactly a card's size is
// read, since saving the card would cut or pad any other to that size.
[[nodiscard]] CardLoad neogeo_memcard_load(int number);

// Writes the current card to its file. The player has been told when this fails.
[[nodiscard]] bool neogeo_memcard_save();

enum class EjectResult {
    ejected,
    no_card,
    save_failed,  // the card is still inserted, and nothing may be loaded over it
};

[[nodiscard]] EjectResult neogeo_memcard_eject();

// Makes a blank card's file. Fails, and leaves it alone, when the file exists.
[[nodiscard]] bool neogeo_memcard_create(int number);

// Empties the slot, for a new run.
void neogeo_memcard_init();

// The card has an 8-bit bus: it answers in the low byte of each word.
u16 neogeo_memcard_read(u32 offset, u16 mem_mask);
void neogeo_memcard_write(u32 offset, u16 data, u16 mem_mask);

}  // namespace qova
