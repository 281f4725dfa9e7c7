// What a test and the stepped demo say to each other. The program stops after each frame that it shows and
// takes orders, so that a run depends on those alone and never on the clock.
#pragma once

#include <SDL_events.h>
#include <sys/socket.h>

#include <span>

#include "base/types.h"
#include "support/process.h"

namespace qova {

// The program's end of the socket.
constexpr int stepping_descriptor = Process::passed_descriptor;

constexpr int screen_width = 304;
constexpr int screen_height = 224;
constexpr int samples_per_frame = 2 * 735;  // left and right in turn

// The program pushes the event, if it has a type, and goes on for that many frames. It answers each frame
// with its samples, and the last one with the screen's pixels as well.
struct Order {
    SDL_Event event = {};
    int frames = 0;
};

// Both are false when the other side has gone.
template <class Item>
bool send_all(int socket, std::span<Item> items) {
    return send(socket, items.data(), items.size_bytes(), MSG_NOSIGNAL) == std::ssize(std::as_bytes(items));
}

template <class Item>
bool receive_all(int socket, std::span<Item> items) {
    for (std::span bytes = std::as_writable_bytes(items); !bytes.empty();) {
        const ssize_t count = recv(socket, bytes.data(), bytes.size(), 0);
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

}  // namespace qova
