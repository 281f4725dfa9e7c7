// The scores of display modes.
#include "host/display_modes.h"

#include <algorithm>
#include <cmath>

#include "machine/machine_record.h"

namespace qova {
namespace {

constexpr double size_weight = 100;
constexpr double depth_weight = 10;
constexpr double refresh_weight = 1;

// A mode that falls short is much worse than one that is over by as much.
constexpr double shortfall_factor = 0.1;

bool is_smaller(Size size, Size than) {
    return size.width < than.width || size.height < than.height;
}

Size wanted_size(const GameScreen& screen, const VideoSettings& settings) {
    Scale scale = settings.effect->min_scale;
    if (!settings.hwstretch) scale.x = scale.y = std::max(scale.x, scale.y);

    if (screen.video_attributes & VIDEO_TALL_PIXELS) {
        scale.y *= 2;
    } else if (settings.scanlines) {
        scale = {scale.x * 2, scale.y * 2};
    }
    if (screen.video_attributes & VIDEO_WIDE_PIXELS) scale.x *= 2;

    const Size game = screen.visible;
    const Size wanted = {game.width * scale.x, game.height * scale.y};
    if (!settings.hwstretch) return wanted;

    // Stretching by less than two shows uneven pixels.
    const Size least = with_border({game.width * 2, game.height * 2});
    return {std::max(wanted.width, least.width), std::max(wanted.height, least.height)};
}

double size_fit(Size size, Size wanted) {
    const double fit =
        1.0 / (std::abs(size.width - wanted.width) + std::abs(size.height - wanted.height) + 1);
    return is_smaller(size, wanted) ? fit * shortfall_factor : fit;
}

double depth_fit(int depth, const ModeNeeds& needs) {
    const bool wants_true_color =
        needs.depth == 32 || needs.screen.video_attributes & VIDEO_NEEDS_6BITS_PER_GUN;
    if (depth <= 16) return wants_true_color ? 0.5 : 1.0;
    if (depth <= 24) return wants_true_color ? 0.75 : 0.25;
    return wants_true_color ? 1.0 : 0.5;
}

double refresh_fit(int refresh, double frames_per_second) {
    const double fit = 1 / (std::abs(refresh - frames_per_second) + 1);
    return refresh < frames_per_second ? fit * shortfall_factor : fit;
}

bool is_allowed(const DisplayMode& mode, Size game, const VideoSettings& settings) {
    const bool size_requested = settings.resolution.width != 0 && settings.resolution.height != 0;
    if (size_requested ? mode.size != settings.resolution : is_smaller(mode.size, game)) return false;
    if (mode.depth < 16 || (settings.depth != 0 && mode.depth != settings.depth)) return false;
    return settings.refresh == 0 || mode.refresh == 0 || mode.refresh == settings.refresh;
}

}  // namespace

double score_mode(const DisplayMode& mode, const ModeNeeds& needs, const VideoSettings& settings) {
    if (!is_allowed(mode, needs.screen.visible, settings)) return 0;
    return (size_fit(mode.size, wanted_size(needs.screen, settings)) * size_weight +
            depth_fit(mode.depth, needs) * depth_weight +
            refresh_fit(mode.refresh, needs.frames_per_second) * refresh_weight) /
           (size_weight + depth_weight + refresh_weight);
}

std::optional<DisplayMode> best_mode(std::span<const DisplayMode> modes, const DisplayMode& desktop,
                                     const ModeNeeds& needs, VideoSettings settings) {
    if (!settings.switchres && !settings.switchbpp) return std::nullopt;
    if (!settings.switchres) settings.resolution = desktop.size;
    if (!settings.switchbpp) settings.depth = desktop.depth;

    std::optional<DisplayMode> best;
    double best_score = 0;
    for (DisplayMode mode : modes) {
        if (!settings.matchrefresh && settings.refresh == 0) mode.refresh = 0;
        if (const double score = score_mode(mode, needs, settings); score > best_score) {
            best_score = score;
            best = mode;
        }
    }
    return best;
}

}  // namespace qova
