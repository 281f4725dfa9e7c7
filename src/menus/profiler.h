// Measures where the time of a frame goes. The emulator itself opens no sections: put the calls around the
// code that is being looked into, and press the Show Profiler key.
#pragma once

#include <string>
#include <vector>

#include "machine/bitmap.h"

namespace qova {

enum class ProfilerSection {
    end = -1,  // closes the innermost section
    cpu1,
    cpu2,
    cpu3,
    cpu4,
    cpu5,
    cpu6,
    cpu7,
    cpu8,
    memory_read,
    memory_write,
    video,
    drawgfx,
    copybitmap,
    tilemap_draw,
    tilemap_draw_roz,
    tilemap_update,
    blit,
    sound,
    mixer,
    timer_callback,
    hiscore,
    input,
    extra,
    user1,
    user2,
    user3,
    user4,

    // These two do not count as emulation.
    profiler,
    idle,
};

// Sections nest, and time is charged to the innermost.
void profiler_enter_section(ProfilerSection section);

void profiler_enable();
void profiler_disable();

// Ends a frame, and gives a line for each section that was lately in use: its share of all the time of the
// last six frames, and of the emulation's. Empty while nothing has been measured.
std::vector<std::string> profiler_report();
void profiler_draw_report(PixelBitmap& bitmap);

}  // namespace qova
