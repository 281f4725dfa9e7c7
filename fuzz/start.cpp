// A whole run of the stress scene, for what is read only at the start or takes effect only then. The input
// has four parts: an ini file, the game's settings with their mixer levels, its NVRAM and a memory card.
#include <filesystem>
#include <sstream>

#include "app/core_options.h"
#include "files/directories.h"
#include "options/registry.h"
#include "options/run_options.h"
#include "support/running_game.h"
#include "target.h"

namespace qova {
namespace {

constexpr const char* settings_path = "cfg/stress.cfg";

// By then the scene is drawn and heard.
constexpr int frames = 16;

void read_options(Input ini) {
    rc_struct registry;
    require(rc_register_option(registry, core_option_table()), "the defaults are valid");
    std::istringstream text(as_text(ini));
    rc_parse_stream(registry, text, "qova.ini", default_priority, OnBadLine::ignore);
    if (!startup_options.sound) run_options.samplerate = 0;

    // The input must not send files out of the temporary directory.
    path_options = {};
    set_rom_path(QOVA_DEMO_ROMS);
}

bool run_start(Input input) {
    GameRecord game = *find_game("stress");
    if (input.size() % 2) game.machine = &neogeo_raster_machine;

    read_options(take_part(input));
    // A damaged settings file is kept beside the new one, and these would pile up.
    std::filesystem::remove_all("cfg");
    for (const char* path : {settings_path, "nvram/stress.nv", "memcard/MEMCARD.000"}) {
        write_file(path, take_part(input));
    }
    fake_osd = {};
    return run_game_while(game, [](int frame) { return frame < frames; });
}

std::vector<Bytes> start_seeds() {
    run_start({});
    const Bytes settings = read_file(settings_path);
    std::vector<Bytes> seeds;
    for (const char* ini : {"sr 5000\nror 1\nflipx 1\nbpp 32\ngamma 0.5\nresamplefilter 0\n",
                            "sr 50000\nrol 1\nflipy 1\nbpp 15\ncheat 1\nvol -32\n",
                            "sound 0\ndebug 1\ndr 64x48\nbpp 8\nlog 1\n"}) {
        seeds.push_back(join_parts({bytes_of(ini), settings, noise(33, 1), noise(33, 2)}));
    }
    return seeds;
}

}  // namespace

const FuzzTarget start_target = {"start", start_seeds, run_start};

}  // namespace qova
