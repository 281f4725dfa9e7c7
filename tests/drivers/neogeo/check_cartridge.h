// The board with the demo's system ROM, the two check programs, and graphics ROMs full of noise.
#pragma once

#include <random>
#include <string>

#include "drivers/neogeo/neogeo.h"
#include "files/disk.h"
#include "machine/regions.h"
#include "support/temp_directory.h"

namespace qova {

class CheckCartridge {
public:
    // The first words of the two program banks. The second bank is half a megabyte long.
    static constexpr u16 bank_marks[] = {0xb0b0, 0xb1b1};

    // The name decides what the driver does differently for some sets.
    explicit CheckCartridge(const char* name = "check") : name_(name) {
        Bytes program = read_file(CHECK_BOARD_IMAGE);
        program.resize(0x280000, 0xee);
        program[0x100000] = program[0x100001] = bank_marks[0] & 0xff;
        program[0x200000] = program[0x200001] = bank_marks[1] & 0xff;

        // Each 2 KB page after the program starts with its number.
        Bytes sound = read_file(CHECK_SOUND_IMAGE);
        sound.resize(0x40000);
        for (size_t page = 1; page < 0x80; ++page) sound[page * 0x800] = static_cast<u8>(page);

        Bytes system = read_file(DEMO_SYSTEM_IMAGE);
        system.resize(0x20000);

        add(REGION_CPU1, program);
        add(REGION_CPU2, sound);
        add(REGION_USER1, system, rom_region_16bit | rom_region_big_endian);
        add(REGION_GFX1, fix_rom);
        add(REGION_GFX2, sprite_rom);
        add(REGION_GFX3, zoom_rom);
        add(REGION_SOUND1, Bytes(0x1000));
    }

    GameRecord on(const MachineRecord& machine) const {
        return neogeo_game_record(name_, "", "", "", machine, roms_);
    }

    const Bytes fix_rom = noise(0x40000, 32);
    const Bytes sprite_rom = noise(1001 * 128, 128);
    const Bytes zoom_rom = noise(0x10000, 1);

private:
    // About a third of the pixels are clear, and so is every fifth tile.
    static Bytes noise(size_t size, size_t tile_bytes) {
        std::mt19937 random(size);
        Bytes bytes(size);
        for (size_t at = 0; at < size; ++at) {
            const auto bits = static_cast<u8>(tile_bytes == 1 ? random() : random() & random());
            bytes[at] = at / tile_bytes % 5 == 4 ? 0 : bits;
        }
        return bytes;
    }

    void add(int region, const Bytes& bytes, u32 flags = 0) {
        const std::string file = std::to_string(region);
        const auto length = static_cast<u32>(bytes.size());
        write_file(std::filesystem::path("roms") / name_ / file, bytes);
        roms_.push_back(rom_region(region, length, flags));
        roms_.push_back(rom_load(file, 0, length, crc32_of(bytes)));
    }

    TempDirectory directory_;
    const char* name_;
    std::vector<RomEntry> roms_;
};

}  // namespace qova
