// Chooses the full-screen mode that suits a game best.
#pragma once

#include <optional>
#include <span>

#include "host/geometry.h"

namespace qova {

struct DisplayMode {
    Size size;
    int depth = 0;
    int refresh = 0;  // Hz; 0 when unknown

    bool operator==(const DisplayMode&) const = default;
};

// What a game would like of a mode.
struct ModeNeeds {
    GameScreen screen;
    int depth = 16;
    double frames_per_second = 0;
};

// From 1 for a perfect mode down to 0 for one that must not be used. Size counts most, then depth, then
// the refresh rate.
double score_mode(const DisplayMode& mode, const ModeNeeds& needs, const VideoSettings& settings);

// The first of the best modes, or nothing when the desktop's is to stay. Its refresh rate is 0 unless the
// player cares about it.
std::optional<DisplayMode> best_mode(std::span<const DisplayMode> modes, const DisplayMode& desktop,
                                     const ModeNeeds& needs, VideoSettings settings);

}  // namespace qova
