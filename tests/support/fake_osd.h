// An osd layer without a window or a sound card, which a test can steer and look into. Link the target
// fake_osd to get it.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "machine/geometry.h"
#include "osd/display.h"
#include "osd/input.h"

namespace qova {

struct FakeOsd {
    // Set by the test.
    std::set<u32> pressed;  // standard input codes; each is its own OS code
    std::array<AxisPair, 4> sticks{};
    std::array<AxisPair, 4> trackballs{};
    std::string typed;
    std::deque<const char*> calibration_prompts;
    bool skip_frames = false;
    bool has_window = true;  // without one of these, its start-up step fails
    bool has_display = true;
    bool has_pens = true;
    bool has_sound_output = true;
    std::function<void(PixelBitmap&)> on_frame;  // called for every presented frame, menus' included

    // Set by the emulator.
    DisplayParams display{};
    ClipRect visible_area;
    std::vector<ClipRect> dirty;  // since the last frame
    std::vector<Rgb> pens;
    int frames = 0;
    bool paused = false;
    float gamma = 1.0f;
    int brightness = 100;
    std::vector<i16> samples;
    int attenuation = 0;
    bool sound_enabled = true;

    // A frame is 1/60 s; each reading of the clock takes a microsecond.
    i64 now = 0;
};

inline FakeOsd fake_osd;

}  // namespace qova
