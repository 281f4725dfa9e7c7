// The host's option tables.
#include "host/options.h"

#include <charconv>
#include <string>
#include <vector>

#include "host/frame_pacer.h"
#include "host/settings.h"
#include "options/run_options.h"

namespace qova {
namespace {

// The texts of the options that a callback takes apart.
struct OptionTexts {
    // The table rows name these strings instead of fields of video_settings, which get the parsed
    // result from the callbacks.
    std::string resolution;
    std::string effect;
    std::string screen_aspect;
} texts;

// The numbers that a text begins with: "640x480" gives 640 and 480 for the separator 'x'.
std::vector<int> leading_numbers(std::string_view text, char separator) {
    // Keeps whatever came before the first part that is not a number: "640x" gives just 640, and
    // "auto" gives an empty list. Callers therefore have to check the count before they index.
    std::vector<int> numbers;
    for (;;) {
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars takes a minus sign but no leading space or plus, and reports a number too
        // large for an int as an error. Such a part ends the list instead of entering it.
        if (error != std::errc{} || number < 0) return numbers;
        numbers.push_back(number);

        // The end pointer lies just past the digits, so "640x480" shrinks to "x480" here and to
        // "480" once the separator is gone.
        text.remove_prefix(end - text.data());
        if (!text.starts_with(separator)) return numbers;
        text.remove_prefix(1);
    }
}

// Writes the size to both structures so that they agree. A size of 0x0 with depth 0 stands for
// "auto".
void request_resolution(Size size, int depth) {
    video_settings.resolution = size;
    video_settings.depth = depth;
    run_options.vector_width = size.width;
    run_options.vector_height = size.height;
}

bool resolution_changed(const rc_entry&, std::string_view value) {
    // Has to be read before the reset below clears it. With an earlier depth of 16, the value
    // "640x480" asks for 16 bits again.
    const int earlier_depth = video_settings.depth;
    // Resetting first leaves nothing more to do for "auto". It also means that a refused value
    // ends at 0x0 and depth 0, not at the earlier resolution.
    request_resolution({}, 0);
    if (value == "auto") return true;

    const std::vector<int> numbers = leading_numbers(value, 'x');
    // A third number overrides the depth and later ones are ignored: "640x480x32" gives 32, while
    // "640x480x15" is refused because 15 is not among the depths below.
    const int depth = numbers.size() > 2 ? numbers[2] : earlier_depth;
    const bool is_depth = depth == 0 || depth == 16 || depth == 24 || depth == 32;
    if (numbers.size() < 2 || !is_depth) return rc_refuse("resolution", value);

    request_resolution({numbers[0], numbers[1]}, depth);
    return true;
}

// The settings keep the pointer itself, so the EffectInfo has to outlive them. An unknown name is
// refused before the assignment and leaves the earlier effect in place.
bool effect_changed(const rc_entry&, std::string_view value) {
    const EffectInfo* effect = effect_find(value);
    if (!effect) return rc_refuse("effect", value);
    video_settings.effect = effect;
    return true;
}

bool screen_aspect_changed(const rc_entry&, std::string_view value) {
    const std::vector<int> numbers = leading_numbers(value, ':');
    // The second number becomes a divisor, so zeros are turned away before the division.
    if (numbers.size() < 2 || numbers[0] == 0 || numbers[1] == 0) return rc_refuse("aspect ratio", value);

    // Far beyond any monitor, and yet the window's size stays within an int.
    constexpr float most_oblong = 100;
    // The casts keep the fraction: "4:3" gives about 1.333, where dividing the ints would give 1.
    const float aspect = static_cast<float>(numbers[0]) / static_cast<float>(numbers[1]);
    // The limit holds both ways, so "200:1" and "1:200" are refused alike, and the earlier aspect
    // stays.
    if (aspect > most_oblong || aspect < 1 / most_oblong) return rc_refuse("aspect ratio", value);
    video_settings.screen_aspect = aspect;
    return true;
}

}  // namespace

// Most rows name a field of video_settings directly. The three string rows go through a callback
// instead, because their text has to be parsed or looked up first.
OptionTable video_option_table() {
    VideoSettings& video = video_settings;
    // Being static, the rows are built on the first call and outlive it.
    static rc_entry rows[] = {
        rc_group("Windows video options"),
        rc_bool({"autoframeskip", "afs"}, video.autoframeskip, "1", "skip frames to speed up emulation"),
        rc_int({"frameskip", "fs"}, video.frameskip, "0",
               "set frameskip explicitly (autoframeskip needs to be off)")
            .range(0, frames_per_period),
        rc_bool({"waitvsync"}, video.waitvsync, "0", "wait for vertical sync (reduces tearing)"),
        rc_bool({"triplebuffer", "tb"}, video.triplebuffer, "0", "triple buffering (only if fullscreen)"),
        rc_bool({"window", "w"}, video.window, "0", "run in a window/run on full screen"),
        rc_bool({"ddraw", "dd"}, video.ddraw, "1", "use DirectDraw for rendering"),
        rc_bool({"hwstretch", "hws"}, video.hwstretch, "1", "stretch video using the hardware"),
        rc_string({"resolution", "r"}, texts.resolution, "auto", "set resolution")
            .on_change(resolution_changed),
        rc_int({"refresh"}, video.refresh, "0", "set specific monitor refresh rate"),
        rc_bool({"scanlines", "sl"}, video.scanlines, "0", "emulate win_old_scanlines"),
        rc_bool({"switchres"}, video.switchres, "1", "switch resolutions to best fit"),
        rc_bool({"switchbpp"}, video.switchbpp, "1", "switch color depths to best fit"),
        rc_bool({"maximize", "max"}, video.maximize, "1", "start out maximized"),
        rc_bool({"keepaspect", "ka"}, video.keepaspect, "1", "enforce aspect ratio"),
        rc_bool({"matchrefresh"}, video.matchrefresh, "0", "attempt to match the game's refresh rate"),
        rc_bool({"syncrefresh"}, video.syncrefresh, "0", "syncronize only to the monitor refresh"),
        rc_bool({"dirty"}, video.dirty, "1", "enable dirty video optimization"),
        rc_bool({"throttle"}, video.throttle, "1", "throttle speed to the game's framerate"),
        rc_float({"full_screen_brightness", "fsb"}, video.full_screen_brightness, "0.0",
                 "sets the brightness in full screen mode")
            .range(0, 4),
        rc_int({"frames_to_run", "ftr"}, video.frames_to_run, "0",
               "sets the number of frames to run within the game"),
        rc_string({"effect"}, texts.effect, "none", "specify the blitting effect").on_change(effect_changed),
        rc_string({"screen_aspect"}, texts.screen_aspect, "4:3", "specify an alternate monitor aspect ratio")
            .on_change(screen_aspect_changed),
    };
    return rows;
}

OptionTable input_option_table() {
    static rc_entry rows[] = {
        rc_group("Input device options"),
        rc_bool({"hotrod"}, input_settings.hotrod, "0", "preconfigure for hotrod"),
        rc_bool({"hotrodse"}, input_settings.hotrodse, "0", "preconfigure for hotrod se"),
        rc_bool({"mouse"}, input_settings.mouse, "0", "enable mouse input"),
        rc_bool({"joystick", "joy"}, input_settings.joystick, "0", "enable joystick input"),
        rc_bool({"steadykey", "steady"}, input_settings.steadykey, "0", "enable steadykey support"),
    };
    return rows;
}

OptionTable sound_option_table() {
    return {};
}

}  // namespace qova
