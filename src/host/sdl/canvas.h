// Shows pictures in a window, through an SDL renderer and a streaming texture.
#pragma once

#include <memory>

#include "host/picture.h"
#include "host/sdl/window.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qova {

class Canvas {
public:
    // Uses the graphics card if it may and there is one. Null, with a message, on failure.
    static std::unique_ptr<Canvas> create(Window& window, bool may_accelerate);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The format that pictures must have: the window's own, or the nearest.
    const PixelFormat& format() const { return format_; }
    Size size() const;

    void set_vsync(bool on);

    // With -verbose, tells of a surface in this format.
    void report_surface(const char* name, Size size) const;

    // Stretches the picture over `target`, and makes the rest of the window black.
    void present(const Picture& picture, const Rect& target);

private:
    explicit Canvas(Window& window);

    bool open_renderer(bool may_accelerate);
    void close_renderer();
    bool create_texture(Size size);
    bool draw(const Picture& picture, const Rect& target);

    Window& window_;
    u32 texture_format_;
    PixelFormat format_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Size texture_size_;
    bool accelerated_ = false;
    bool vsync_ = false;
};

}  // namespace qova
