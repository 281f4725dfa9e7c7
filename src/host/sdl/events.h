// What the desktop tells the program.
#pragma once

#include <optional>
#include <variant>

#include "osd/input.h"

namespace qova {

struct KeyEvent {
    u8 scan_code;
    bool down;
};

struct MouseButtonEvent {
    int button;  // left, right, middle and then the others, from 0
    bool down;
};

struct MouseMotionEvent {
    AxisPair movement;
};

struct FocusEvent {
    bool gained;
};

// By the player or the window manager, not by the program.
struct ResizeEvent {
    bool control_held;
};

struct CloseEvent {};

using HostEvent =
    std::variant<KeyEvent, MouseButtonEvent, MouseMotionEvent, FocusEvent, ResizeEvent, CloseEvent>;

// Nothing when no more is waiting.
std::optional<HostEvent> next_host_event();

}  // namespace qova
