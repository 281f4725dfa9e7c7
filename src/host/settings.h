// What the player has chosen for the display and the input devices. The option tables fill these in, and
// the display keys change some while a game runs.
#pragma once

#include "host/effects.h"
#include "host/rect.h"

namespace qova {

constexpr float standard_screen_aspect = 4.0f / 3.0f;

struct VideoSettings {
    bool autoframeskip = true;
    int frameskip = 0;  // frames of every twelve that are not drawn
    bool throttle = true;
    bool waitvsync = false;
    bool syncrefresh = false;
    int frames_to_run = 0;  // 0 for no limit

    bool window = false;
    bool maximize = true;
    bool keepaspect = true;
    float screen_aspect = standard_screen_aspect;  // of the monitor

    bool ddraw = true;  // off: draw without the graphics card
    bool hwstretch = true;
    bool scanlines = false;
    bool dirty = true;
    const EffectInfo* effect = &no_effect;
    float full_screen_brightness = 0;  // 0 leaves it alone

    // The full-screen mode; 0 leaves the choice open.
    Size resolution;
    int depth = 0;
    int refresh = 0;
    bool switchres = true;
    bool matchrefresh = false;

    // Accepted, but the host decides these.
    bool switchbpp = true;
    bool triplebuffer = false;

    // Whether the picture is stretched freely, rather than repeated by whole scales.
    bool stretched() const { return ddraw && hwstretch; }
};

struct InputSettings {
    bool hotrod = false;
    bool hotrodse = false;
    bool mouse = false;
    bool joystick = false;
    bool steadykey = false;
};

inline VideoSettings video_settings;
inline InputSettings input_settings;

}  // namespace qova
