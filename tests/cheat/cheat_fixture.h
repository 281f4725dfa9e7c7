// An idle Neo-Geo game with cheats on. Its work RAM is all zeros, and changes only when a test changes it.
#pragma once

#include "cheat/database.h"
#include "cpu/cpuintrf.h"
#include "options/run_options.h"
#include "support/player.h"

namespace qova {

class CheatTest : public PlayerTest {
protected:
    static constexpr u32 ram = 0x100010;

    void SetUp() override {
        run_options.cheat = true;
        start();
    }

    static void load(std::string_view lines) {
        write_file("cheat.dat", lines);
        cheat_files_load_all();
    }

    static u8 peek(u32 address = ram) { return cpunum_read_byte(0, address); }
    static void poke(u8 value, u32 address = ram) { cpunum_write_byte(0, address, value); }
};

}  // namespace qova
