// An SDL window and the display that it is on. Rectangles are client areas on the desktop.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/display_modes.h"

struct SDL_Window;

namespace qova {

enum class Cursor { shown, hidden, captured };

class Window {
public:
    // Hidden at first. Null, with a message, on failure.
    static std::unique_ptr<Window> create(const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void show();
    Rect rect() const;
    void move(const Rect& rect);
    void set_minimum_size(Size size);
    bool is_minimized() const;
    bool is_maximized() const;  // by the window manager
    void set_cursor(Cursor cursor);

    // Where the client area may lie. The frame is allowed for once the window has been shown.
    Rect work_area() const;

    std::vector<DisplayMode> modes() const;
    DisplayMode desktop_mode() const;
    DisplayMode current_mode() const;

    // Without a mode, or when it cannot be set, the desktop's stays. Both report their failure.
    [[nodiscard]] bool enter_full_screen(const std::optional<DisplayMode>& mode);
    [[nodiscard]] bool leave_full_screen();

    SDL_Window* handle() const { return handle_; }

private:
    explicit Window(SDL_Window* handle) : handle_(handle) {}
    int display() const;
    bool request_full_screen(u32 kind, Size size);

    SDL_Window* handle_;
};

}  // namespace qova
