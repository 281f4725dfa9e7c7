// The second step: what was drawn and compiled is cut to the sizes of ROM chips, and named after their
// places.
#include <algorithm>
#include <string>

#include "base/log.h"
#include "base/text.h"
#include "files/disk.h"
#include "steps.h"

namespace qova::demo {
namespace {

// Fills the ROM chips of three sets from the images in one directory. The table of chips drives
// it: for each row, contents_of cuts, checks, pads and if need be byte-swaps the image, and
// pack_sets writes the result under the set's name and adds its size and CRC-32 to checksums.inc.
// The images must be there before it runs.
constexpr size_t kb = 0x400;
constexpr size_t mb = 0x100000;

enum class Bus { bytes, words };

struct Chip {
    const char* set;
    const char* name;
    size_t size;
    const char* image;
    Bus bus = Bus::bytes;
    size_t image_offset = 0;
    // Lifts the size check, as the rest of the image is meant to be cut off here.
    bool image_goes_on = false;  // in the next chip
};

constexpr Chip chips[] = {
    {"neogeo", "neo-geo.rom", 128 * kb, "demo_system.bin", Bus::words},
    {"neogeo", "ng-sm1.rom", 128 * kb, "board_sound.bin"},
    {"neogeo", "ng-lo.rom", 64 * kb, "zoom.bin"},
    {"neogeo", "ng-sfix.rom", 128 * kb, "font.bin"},

    {"demo", "demo_p1.rom", 1 * mb, "demo_cartridge.bin", Bus::words, 0, true},
    {"demo", "demo_p2.rom", 2 * mb, "demo_cartridge.bin", Bus::words, 1 * mb},
    {"demo", "demo_s1.rom", 64 * kb, "fix.bin"},
    {"demo", "demo_m1.rom", 64 * kb, "sound_driver.bin"},
    {"demo", "demo_v1.rom", 512 * kb, "samples.bin"},
    {"demo", "demo_c1.rom", 512 * kb, "sprites1.bin"},
    {"demo", "demo_c2.rom", 512 * kb, "sprites2.bin"},

    {"stress", "stress_p1.rom", 64 * kb, "demo_stress.bin", Bus::words},
    {"stress", "stress_s1.rom", 64 * kb, "font.bin"},
    {"stress", "stress_m1.rom", 64 * kb, "busy_driver.bin"},
    {"stress", "stress_v1.rom", 512 * kb, "samples.bin"},
    {"stress", "stress_c1.rom", 512 * kb, "noise1.bin"},
    {"stress", "stress_c2.rom", 512 * kb, "noise2.bin"},
};

std::vector<u8> contents_of(const Chip& chip, const path& directory) {
    std::vector<u8> bytes = read_bytes(directory / chip.image);
    // The offset is held to the image's length, so an image that ends before it leaves nothing to
    // copy and a chip of zeros.
    bytes.erase(bytes.begin(),
                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(chip.image_offset, bytes.size())));
    // This must come before the resize, which would silently cut the image short.
    if (bytes.size() > chip.size && !chip.image_goes_on) {
        fatal_error("%s is too large for %s\n", chip.image, chip.name);
    }
    bytes.resize(chip.size);

    // Dumps of 16-bit chips have each word's low byte first.
    if (chip.bus == Bus::words) {
        // Pairs need an even size, as all in the table are; 12 34 becomes 34 12.
        for (size_t at = 0; at < bytes.size(); at += 2) std::swap(bytes[at], bytes[at + 1]);
    }
    return bytes;
}

}  // namespace

void pack_sets(const path& directory, const path& roms) {
    std::string rows;
    for (const Chip& chip : chips) {
        const std::vector<u8> bytes = contents_of(chip, directory);
        write_bytes(roms / chip.set / chip.name, bytes);
        // The checksum is of the bytes as written, after padding and swapping.
        rows += string_printf("{\"%s\", 0x%zx, 0x%08x},\n", chip.name, bytes.size(), crc32_of(bytes));
    }
    write_text(directory / "checksums.inc", rows);
}

}  // namespace qova::demo
