// An ini file, the dump of its values, and the window that they describe.
#include <sstream>

#include "app/core_options.h"
#include "host/geometry.h"
#include "options/printing.h"
#include "target.h"

namespace qova {
namespace {

// Registering the table also puts the options back to their defaults, so each input starts from
// the same values whatever the last one has set.
rc_struct default_options() {
    rc_struct registry;
    require(rc_register_option(registry, core_option_table()), "the defaults are valid");
    return registry;
}

bool parse(rc_struct& registry, const std::string& text) {
    std::istringstream stream(text);
    return rc_parse_stream(registry, stream, "qova.ini", default_priority, OnBadLine::stop);
}

std::optional<std::string> dump(rc_struct& registry) {
    std::ostringstream text;
    return rc_dump(registry, text, {}) ? std::optional(text.str()) : std::nullopt;
}

// Has to follow parse, which fills video_settings. The results are dropped: this merely runs the
// geometry on a desktop of 1024 by 768 with a picture of 304 by 224.
void lay_out_window() {
    const Rect desktop = {0, 0, 1024, 768};
    const WindowGeometry geometry({.visible = {304, 224}}, video_settings, desktop.size());
    const Rect window = geometry.maximized(narrowed(desktop, video_settings.resolution));
    geometry.layout(window.size(), true);
}

std::vector<Bytes> ini_seeds() {
    rc_struct registry = default_options();
    return {bytes_of(*dump(registry)),
            bytes_of("# a comment\r\nrompath \"my roms;more\"\r\nr 640x480x16\nscreen_aspect 16:9\n"),
            bytes_of("gamma 1.5\nbeam 2\nflicker 50\nvol -3\ndr 800x600\neffect scan25\nhws 0\nbpp 32\n")};
}

bool run_ini(Input input) {
    rc_struct registry = default_options();
    // A bad line stops the parser, and the input counts as rejected.
    if (!parse(registry, as_text(input))) return false;
    lay_out_window();

    const std::optional<std::string> text = dump(registry);
    if (!text) return false;
    // Back to the defaults before the dump is read. Otherwise a value that the dump had left out
    // would still be set from the first reading, and the comparison would not notice.
    registry = default_options();
    // Compares the two dumps as text, so a value has to be printed in a form that reads back and
    // prints the same again.
    require(parse(registry, *text) && dump(registry) == text, "a dump reads back to the same values");
    return true;
}

}  // namespace

const FuzzTarget ini_target = {"ini", ini_seeds, run_ini};

}  // namespace qova
