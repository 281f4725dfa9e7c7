// Watches: bytes of memory that are shown over the game's picture in every frame.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "cheat/table.h"
#include "machine/bitmap.h"

namespace qova {

constexpr int max_watch_bytes = 16;

enum class WatchFormat { hex, decimal, binary };
enum class WatchLabel { none, address, text };

struct CheatWatch {
    std::optional<int> owner;  // the id of the cheat whose activation made it
    CpuAddress place;
    int byte_count = 0;  // 0 in a free watch
    WatchFormat format = WatchFormat::hex;
    WatchLabel label_type = WatchLabel::none;
    std::string label;
    int x = 0;
    int y = 0;

    bool operator==(const CheatWatch&) const = default;
};

inline std::array<CheatWatch, 20> watch_table;
inline bool watches_visible = true;

// Frees them all, and stacks their places down the left edge of the screen.
void watches_reset();

// Null when all are in use.
CheatWatch* watch_find_free();

// Has a free watch, if there is one, show a byte in hexadecimal.
void watch_add(CpuAddress place, std::optional<int> owner = std::nullopt);
void cheat_watch_subcheats(const CheatEntry& cheat);
void watches_free_owned_by(int cheat_id);

std::string watch_text(const CheatWatch& watch);
void watch_display(PixelBitmap& bitmap);

// Appends a cheat that holds the watch's first byte at its present value.
void watch_add_as_cheat(const CheatWatch& watch);

// Saves a cheat that brings the watch back.
void watch_save_to_file(const CheatWatch& watch);

}  // namespace qova
