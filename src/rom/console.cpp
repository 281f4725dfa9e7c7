#include "rom/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "base/progress_line.h"
#include "base/text.h"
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

// The terminal's settings, when standard input is a terminal that this program may read. A background job
// would be stopped for touching it.
std::optional<termios> foreground_terminal() {
    termios settings;
    if (tcgetattr(STDIN_FILENO, &settings) != 0) return std::nullopt;
    if (const pid_t foreground = tcgetpgrp(STDIN_FILENO); foreground > 0 && foreground != getpgrp()) {
        return std::nullopt;
    }
    return settings;
}

}  // namespace

void osd_show_loading_message(const std::string& name) {
    constexpr size_t line_width = 20;
    if (name.empty()) {
        clear_progress_line(std::cout, line_width);
    } else {
        show_progress_line(std::cout, string_printf("loading %-12s", name.c_str()));
    }
}

bool confirm_at_terminal() {
    std::puts("Press any key to continue");
    std::fflush(stdout);

    const std::optional<termios> usual = foreground_terminal();
    if (!usual) return true;

    // Keys come one by one and unseen, Ctrl+C among them.
    termios single_keys = *usual;
    single_keys.c_lflag &= ~(ICANON | ECHO | ISIG);
    single_keys.c_cc[VMIN] = 1;
    single_keys.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &single_keys);
    const std::optional<char> key = wait_for_key();
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &*usual);

    constexpr char control_c = 0x03;
    return key != control_c && !quit_requested;
}

// The terminal delivers nothing before the whole line, which is taken so that no later prompt finds it.
void wait_for_return_at_terminal() {
    if (!foreground_terminal()) return;
    for (std::optional<char> key = wait_for_key(); key && *key != '\n';) key = wait_for_key();
}

}  // namespace qova
