// The card is not part of a save state, so that loading an old state cannot take saved games off it.
#include "drivers/neogeo/memory_card.h"

#include <array>

#include "base/text.h"
#include "files/disk.h"
#include "files/open.h"
#include "files/read_failures.h"
#include "machine/byte_lanes.h"

namespace qova {
namespace {

using CardImage = std::array<u8, 2048>;

CardImage neogeo_memcard_buffer;

std::string card_file_name(int number) {
    return string_printf("MEMCARD.%03d", number);
}

FileHandle open_card(int number, FileMode mode) {
    return osd_fopen("", card_file_name(number), FileKind::memory_card, mode);
}

bool write_card(int number, const CardImage& image) {
    FileHandle file = open_card(number, FileMode::write);
    if (!file) return false;
    osd_file_write(*file, image);
    return osd_file_close(std::move(file));
}

// A file that is there but cannot be read counts too: it must not be replaced by a blank card.
bool card_exists(int number) {
    return osd_file_exists(card_file_name(number), FileKind::memory_card) != 0;
}

}  // namespace

void neogeo_memcard_init() {
    neogeo_memcard_buffer = {};
    neogeo_memcard_inserted = false;
    neogeo_memcard_number = 0;
}

CardLoad neogeo_memcard_load(int number) {
    const std::string path = osd_file_path({}, card_file_name(number), FileKind::memory_card);
    // The file layer tells the console of a file that it cannot read, the first time in a run.
    const ReadFailureWatch watch;
    const FileHandle file = open_card(number, FileMode::read);
    if (!file) return {path, why_not_readable(path), watch.told_one()};
    CardImage image;
    const size_t size = osd_file_size(*file);
    if (size != image.size()) {
        return {path, string_printf("it is %zu bytes long, and a card is %zu", size, image.size())};
    }
    // The file was read whole, or not at all.
    osd_file_read(*file, image);
    neogeo_memcard_buffer = image;
    return {};
}

bool neogeo_memcard_save() {
    if (neogeo_memcard_number == no_memory_card) return true;
    // A card that was never inserted has not changed here, but another run may have changed its file.
    if (!neogeo_memcard_inserted && card_exists(neogeo_memcard_number)) return true;
    return write_card(neogeo_memcard_number, neogeo_memcard_buffer);
}

EjectResult neogeo_memcard_eject() {
    if (neogeo_memcard_number == no_memory_card) return EjectResult::no_card;
    if (!neogeo_memcard_save() && neogeo_memcard_inserted) return EjectResult::save_failed;
    neogeo_memcard_buffer = {};
    neogeo_memcard_inserted = false;
    neogeo_memcard_number = no_memory_card;
    return EjectResult::ejected;
}

bool neogeo_memcard_create(int number) {
    return !card_exists(number) && write_card(number, CardImage{});
}

u16 neogeo_memcard_read(u32 offset, u16 /*mem_mask*/) {
    return neogeo_memcard_inserted ? 0xff00 | neogeo_memcard_buffer[offset] : 0xffff;
}

void neogeo_memcard_write(u32 offset, u16 data, u16 mem_mask) {
    if (neogeo_memcard_inserted && !touches_high_byte(mem_mask)) neogeo_memcard_buffer[offset] = data & 0xff;
}

}  // namespace qova
