// The emulator's own options, and the table that links those of all other folders to them.
#pragma once

#include <string>

#include "options/option.h"

namespace qova {

// The values that only the configuration reads; the rest go to run_options.
struct StartupOptions {
    bool sound = true;
    bool readconfig = true;
    std::string playback;
    std::string record;

    int createconfig = 0;
    int showconfig = 0;
    int showusage = 0;
};

inline StartupOptions startup_options;

OptionTable core_option_table();

// Closes the file that the option `log` opened.
void close_error_log();

}  // namespace qova
