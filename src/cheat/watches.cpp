/*
 * Keeps a fixed table of memory watches and draws the ones in use over the picture. A byte count
 * of zero marks a slot as free, so adding a watch claims the first such slot, and clearing one
 * hands it back. A watch made for a cheat carries that cheat's id, by which it is later released.
 * Nothing is cached: the display pass reads memory again each time it builds a watch's text.
 */
#include "cheat/watches.h"

#include <algorithm>
#include <bitset>

#include "base/text.h"
#include "cheat/database.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "ui/draw.h"
#include "ui/text.h"

namespace qova {
namespace {

// A watch keeps its place on the screen from one use to the next.
void clear(CheatWatch& watch) {
    CheatWatch blank;
    blank.x = watch.x;
    blank.y = watch.y;
    watch = blank;
}

// Pads to a fixed width, so a watch's text keeps its length as the value changes: 7 gives
// "00000111", "007" or "07".
std::string byte_text(u8 byte, WatchFormat format) {
    if (format == WatchFormat::binary) return std::bitset<8>(byte).to_string();
    return string_printf(format == WatchFormat::decimal ? "%.3d" : "%.2X", byte);
}

std::string cheat_name_for(const CheatWatch& watch) {
    return ui_get_string(UiText::watch) + " - " + address_text(watch.place) +
           string_printf(" (%d)", watch.place.cpu);
}

}  // namespace

void watches_reset() {
    watch_table = {};
    // Emptying the table put every watch at y 0, so the rows are set afterwards. With a font 10
    // pixels high, the third watch lands at y = 20.
    for (int i = 0; i < std::ssize(watch_table); ++i) watch_table[i].y = i * Machine->ui_font_height;
    watches_visible = true;
}

CheatWatch* watch_find_free() {
    const auto watch = std::ranges::find(watch_table, 0, &CheatWatch::byte_count);
    return watch == watch_table.end() ? nullptr : &*watch;
}

// Does nothing when no slot is free.
void watch_add(CpuAddress place, std::optional<int> owner) {
    CheatWatch* watch = watch_find_free();
    if (!watch) return;
    clear(*watch);
    watch->owner = owner;
    watch->place = place;
    watch->byte_count = 1;
}

void cheat_watch_subcheats(const CheatEntry& cheat) {
    for (const SubcheatEntry& subcheat : cheat.subcheats) {
        if (subcheat.code.is_watchable()) watch_add(subcheat.place);
    }
}

void watches_free_owned_by(int cheat_id) {
    for (CheatWatch& watch : watch_table) {
        // An empty owner equals no id, so watches added without one survive.
        if (watch.owner != cheat_id) continue;
        clear(watch);
        request_full_refresh();
    }
}

std::string watch_text(const CheatWatch& watch) {
    std::vector<u8> bytes(watch.byte_count);
    cheat_read_block(watch.place, bytes);
    std::string text;
    for (const u8 byte : bytes) text += (text.empty() ? "" : " ") + byte_text(byte, watch.format);

    if (watch.label_type == WatchLabel::address) text += " (" + address_text(watch.place) + ")";
    if (watch.label_type == WatchLabel::text) text += " (" + watch.label + ")";
    return text;
}

void watch_display(PixelBitmap& bitmap) {
    if (!watches_visible) return;
    for (const CheatWatch& watch : watch_table) {
        if (watch.byte_count > 0) ui_draw_text_at(bitmap, watch_text(watch), watch.x, watch.y);
    }
}

void watch_add_as_cheat(const CheatWatch& watch) {
    cheat_add_hold(cheat_name_for(watch), watch.place, cheat_peek(CheatTarget::bus, watch.place));
}

void watch_save_to_file(const CheatWatch& watch) {
    CheatEntry cheat;
    cheat.name = cheat_name_for(watch);
    cheat.subcheats = {{.place = watch.place, .code = cheat_code(watch_code)}};
    cheat_append_to_file(cheat);
}

}  // namespace qova
