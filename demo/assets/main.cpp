// The build-time tool of the demo.
//
//   demo_assets draw DIR        writes the graphics and sample ROMs, and the sources that describe them
//   demo_assets pack DIR ROMS   makes the ROM sets from those and the compiled programs, and lists their
//   checksums
#include <cstdio>
#include <string_view>

#include "steps.h"

int main(int argc, char** argv) {
    const std::string_view step = argc > 1 ? argv[1] : "";
    if (step == "draw" && argc == 3) {
        qova::demo::draw_assets(argv[2]);
    } else if (step == "pack" && argc == 4) {
        qova::demo::pack_sets(argv[2], argv[3]);
    } else {
        std::fputs("usage: demo_assets draw DIR | pack DIR ROMS\n", stderr);
        return 1;
    }
    return 0;
}
