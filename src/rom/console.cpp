#include "rom/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "machine/requests.h"

namespace qova {
namespace {

// Nothing at the end of the input, or when the program is asked to quit.
std::optional<char> wait_for_key() {
    constexpr int quit_check_ms = 100;
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    while (!quit_requested) {
        if (poll(&input, 1, quit_check_ms) <= 0) continue;
        char key = 0;
        if (read(STDIN_FILENO, &key, 1) == 1) return key;
        break;
    }
    return std::nullopt;
}

}  // namespace

void osd_show_loading_message(const std::string& name) {
    if (name.empty()) {
        std::printf("%20s\r", "");
    } else {
        std::printf("loading %-12s\r", name.c_str());
    }
    std::fflush(stdout);
}

bool confirm_at_terminal() {
    std::puts("Press any key to continue");
    std::fflush(stdout);

    // A background job would be stopped for touching the terminal.
    termios usual;
    if (tcgetattr(STDIN_FILENO, &usual) != 0) return true;
    if (const pid_t foreground = tcgetpgrp(STDIN_FILENO); foreground > 0 && foreground != getpgrp()) {
        return true;
    }

    // Keys come one by one and unseen, Ctrl+C among them.
    termios single_keys = usual;
    single_keys.c_lflag &= ~(ICANON | ECHO | ISIG);
    single_keys.c_cc[VMIN] = 1;
    single_keys.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &single_keys);
    const std::optional<char> key = wait_for_key();
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &usual);

    constexpr char control_c = 0x03;
    return key != control_c && !quit_requested;
}

}  // namespace qova
