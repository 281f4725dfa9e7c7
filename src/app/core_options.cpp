/*
 * Builds the option tables that join the emulator's own settings to those of the front end, paths,
 * video, sound and input. Most rows write straight into run_options or startup_options. Three
 * values that need converting, or a file opened, land in raw first, and a change callback carries
 * them over; the colour depth is only checked in place. A callback returns true to accept a value,
 * or the result of rc_refuse. The log file opened here stays open until close_error_log.
 */
#include "app/core_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "files/directories.h"
#include "host/options.h"
#include "options/run_options.h"
#include "tools/frontend.h"

namespace qova {
namespace {

// Values as the user gives them, before a callback turns them into what the emulator reads.
struct RawValues {
    std::string debug_resolution;
    float beam = 1;
    bool log = false;
} raw;

// Owns the file. error_log_file only borrows the pointer, and is null while logging is off.
StdioFile log_file;

bool bpp_changed(const rc_entry&, std::string_view value) {
    constexpr int depths[] = {0, 8, 15, 16, 32};
    if (std::ranges::count(depths, run_options.color_depth) > 0) return true;
    // The number is already in run_options by now, so a refused one has to be overwritten: 24 is
    // not in the list, and the depth goes back to 0, which is auto.
    run_options.color_depth = 0;
    return rc_refuse("bpp", value);
}

bool debug_resolution_changed(const rc_entry&, std::string_view) {
    const char* text = raw.debug_resolution.c_str();
    int& width = run_options.debug_width;
    int& height = run_options.debug_height;
    // Four digits are more than any screen needs, and keep the bitmap's size within reason.
    if (std::sscanf(text, "%4dx%4d", &width, &height) == 2 && width >= 0 && height >= 0) return true;
    // A failed scan may have stored a width already, as for "640", so both are cleared. "auto"
    // ends up here too and leaves 0 by 0. "12345x100" is refused, because the width stops after
    // 1234 and the next character is 5, not x.
    width = height = 0;
    if (raw.debug_resolution == "auto") return true;
    return rc_refuse("debugres", text);
}

bool beam_changed(const rc_entry&, std::string_view) {
    // Fixed point with 16 fraction bits: a beam of 1.5 becomes 98304, or 0x18000. The row's upper
    // limit of 16 gives 0x100000, well inside an int.
    run_options.beam = static_cast<int>(raw.beam * 0x10000);
    return true;
}

bool log_changed(const rc_entry&, std::string_view) {
    // Opened once only. Switching the log off keeps the file open, and switching it on again goes
    // on in the same file; a second fopen with "w" would wipe what was written before.
    if (raw.log && !log_file) log_file.reset(std::fopen("error.log", "w"));
    if (raw.log && !log_file) {
        std::perror("unable to open log file\n");
        std::exit(EXIT_FAILURE);
    }
    error_log_file = raw.log ? log_file.get() : nullptr;
    return true;
}

OptionTable core_video_options() {
    RunOptions& run = run_options;
    // Built on the first call; later calls return the same rows.
    static rc_entry rows[] = {
        rc_group("Qova CORE video options"),
        rc_int({"bpp"}, run.color_depth, "0",
               "specify the colordepth the core should render in bits per pixel (bpp), one of: auto(0), 8, "
               "16, 32")
            .on_change(bpp_changed),
        rc_bool({"norotate"}, run.norotate, "0", "do not apply rotation"),
        rc_bool({"ror"}, run.ror, "0", "rotate screen clockwise"),
        rc_bool({"rol"}, run.rol, "0", "rotate screen anti-clockwise"),
        rc_bool({"flipx"}, run.flipx, "0", "flip screen upside-down"),
        rc_bool({"flipy"}, run.flipy, "0", "flip screen left-right"),
        rc_string({"debug_resolution", "dr"}, raw.debug_resolution, "auto",
                  "set resolution for debugger window")
            .on_change(debug_resolution_changed),
        rc_float({"gamma"}, run.gamma, "1.0", "gamma correction").range(0.5, 2),

        rc_group("Qova CORE vector game options"),
        rc_bool({"antialias", "aa"}, run.antialias, "1", "draw antialiased vectors"),
        rc_bool({"translucency", "tl"}, run.translucency, "1", "draw translucent vectors"),
        rc_float({"beam"}, raw.beam, "1.0", "set beam width in vector games")
            .range(1, 16)
            .on_change(beam_changed),
        rc_float({"flicker"}, run.flicker, "0.0", "set flickering in vector games").range(0, 100),
    };
    return rows;
}

OptionTable core_sound_options() {
    RunOptions& run = run_options;
    static rc_entry rows[] = {
        rc_group("Qova CORE sound options"),
        rc_int({"samplerate", "sr"}, run.samplerate, "44100", "set samplerate").range(5000, 50000),
        rc_bool({"samples"}, run.use_samples, "1", "use samples"),
        rc_bool({"resamplefilter"}, run.use_filter, "1", "resample if samplerate does not match"),
        rc_bool({"sound"}, startup_options.sound, "1", "enable/disable sound and sound CPUs"),
        rc_int({"volume", "vol"}, run.attenuation, "0", "volume (range [-32,0])").range(-32, 0),
    };
    return rows;
}

OptionTable core_other_options() {
    RunOptions& run = run_options;
    StartupOptions& startup = startup_options;
    static rc_entry rows[] = {
        rc_group("Qova CORE misc options"),
        rc_bool({"artwork", "art"}, run.use_artwork, "1", "use additional game artwork"),
        rc_bool({"cheat", "c"}, run.cheat, "0", "enable/disable cheat subsystem"),
        rc_bool({"debug", "d"}, run.debug, "0", "enable/disable debugger (only if available)"),
        rc_string({"playback", "pb"}, startup.playback, {}, "playback an input file"),
        rc_string({"record", "rec"}, startup.record, {}, "record an input file"),
        rc_bool({"log"}, raw.log, "0", "generate error.log").on_change(log_changed),

        rc_group("Configuration options"),
        rc_set_int({"createconfig", "cc"}, startup.createconfig, 1, "create the default configuration file"),
        rc_set_int({"showconfig", "sc"}, startup.showconfig, 1, "display running parameters in rc style"),
        rc_set_int({"showusage", "su"}, startup.showusage, 1, "show this help"),
        rc_bool({"readconfig", "rc"}, startup.readconfig, "1", "enable/disable loading of configfiles"),
        rc_bool({"verbose", "v"}, run.verbose, "0", "display additional diagnostic information"),
    };
    return rows;
}

}  // namespace

OptionTable core_option_table() {
    // Each link calls the function that makes its table, so the first call here builds the three
    // local tables as well. A new table has to be linked here to become part of the whole.
    static rc_entry rows[] = {
        rc_link(frontend_option_table()), rc_link(path_option_table()),  rc_link(video_option_table()),
        rc_link(sound_option_table()),    rc_link(input_option_table()), rc_link(core_video_options()),
        rc_link(core_sound_options()),    rc_link(core_other_options()),
    };
    return rows;
}

void close_error_log() {
    // The borrowed pointer goes first, so that it never refers to a closed file.
    error_log_file = nullptr;
    log_file.reset();
}

}  // namespace qova
