// Starts and stops the host for a game run.
#include "osd/system.h"

#include <csignal>

#include "host/input_devices.h"
#include "host/main_window.h"
#include "host/sdl/library.h"
#include "machine/requests.h"

namespace qova {
namespace {

// These end the run as closing the window does, so that everything is saved. The handler stays after the
// run, while the last files are closed.
void catch_quit_signals() {
    struct sigaction action = {};
    action.sa_handler = [](int) { quit_requested = true; };
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);

    // Closing the terminal does too, unless the run was started so as to outlive it.
    struct sigaction hang_up = {};
    sigaction(SIGHUP, nullptr, &hang_up);
    if (hang_up.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

bool osd_startup() {
    if (!sdl_start_video()) return false;
    if (!window_create()) {
        sdl_stop_video();
        return false;
    }
    osd_input_init();
    catch_quit_signals();
    return true;
}

void osd_shutdown() {
    osd_input_exit();
    window_destroy();
    sdl_stop_video();
}

}  // namespace qova
