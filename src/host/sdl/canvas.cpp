// The SDL renderer.
#include "host/sdl/canvas.h"

#include <SDL.h>

#include <cstdio>

#include "host/sdl/library.h"
#include "host/sdl/lost_display.h"
#include "host/settings.h"
#include "options/run_options.h"

namespace qova {
namespace {

// Pixels of three and four bytes keep the channel order of a 32-bit screen bitmap, which is copied as it is.
u32 texture_format_for(u32 window_format) {
    if (window_format == SDL_PIXELFORMAT_RGB565 || window_format == SDL_PIXELFORMAT_RGB555) {
        return window_format;
    }
    return SDL_BYTESPERPIXEL(window_format) == 3 ? SDL_PIXELFORMAT_BGR24 : SDL_PIXELFORMAT_RGB888;
}

// Must cover each format that texture_format_for can return, because pictures are packed by this
// description and uploaded without conversion.
PixelFormat describe(u32 texture_format) {
    switch (texture_format) {
    case SDL_PIXELFORMAT_RGB555: return rgb555;
    case SDL_PIXELFORMAT_RGB565: return compute_pixel_format_shifts(16, 0xf800, 0x07e0, 0x001f);
    case SDL_PIXELFORMAT_BGR24: return compute_pixel_format_shifts(24, 0xff0000, 0x00ff00, 0x0000ff);
    default: return xrgb8888;
    }
}

}  // namespace

std::unique_ptr<Canvas> Canvas::create(Window& window, bool may_accelerate) {
    std::unique_ptr<Canvas> canvas(new Canvas(window));
    // On failure the half-made canvas is destroyed on return, which close_renderer allows for by
    // checking for null.
    if (!canvas->open_renderer(may_accelerate)) return nullptr;
    return canvas;
}

// The initialisers depend on one another, so texture_format_ has to stay declared before format_.
Canvas::Canvas(Window& window)
    : window_(window),
      texture_format_(texture_format_for(SDL_GetWindowPixelFormat(window.handle()))),
      format_(describe(texture_format_)) {}

Canvas::~Canvas() {
    if (!display_is_lost()) close_renderer();
}

bool Canvas::open_renderer(bool may_accelerate) {
    // Flags of 0 let SDL prefer a graphics card without insisting on one, which is why the
    // renderer is asked below what it really is.
    renderer_ = SDL_CreateRenderer(window_.handle(), -1, may_accelerate ? 0 : SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        report_sdl_error("Error creating the renderer");
        return false;
    }
    SDL_RendererInfo info = {};
    accelerated_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.flags & SDL_RENDERER_ACCELERATED;
    // A new renderer starts without vsync. Clearing the flag lets the next set_vsync(true) reach a
    // renderer that replaced another.
    vsync_ = false;
    if (accelerated_ && video_settings.hwstretch && run_options.verbose) {
        std::fprintf(stderr, "Hardware stretching supported\n");
    }
    return true;
}

void Canvas::close_renderer() {
    if (renderer_) SDL_DestroyRenderer(renderer_);  // and its texture
    renderer_ = nullptr;
    // SDL freed the texture along with the renderer. A stale pointer would be used by draw or
    // destroyed again by create_texture.
    texture_ = nullptr;
}

Size Canvas::size() const {
    Size size;
    // Without a renderer, or when the query fails, the window's own size stands in.
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
        return window_.rect().size();
    }
    return size;
}

void Canvas::set_vsync(bool on) {
    if (renderer_ && on != vsync_) SDL_RenderSetVSync(renderer_, on);
    vsync_ = on;
}

void Canvas::report_surface(const char* name, Size size) const {
    if (!run_options.verbose) return;
    std::fprintf(stderr, "%s surface created: %dx%dx%d (R=%08x G=%08x B=%08x)\n", name, size.width,
                 size.height, format_.depth, format_.red.mask(), format_.green.mask(), format_.blue.mask());
}

bool Canvas::create_texture(Size size) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Failure leaves texture_ null, so the next draw tries to create it again.
    texture_ =
        SDL_CreateTexture(renderer_, texture_format_, SDL_TEXTUREACCESS_STREAMING, size.width, size.height);
    if (!texture_) return false;
    texture_size_ = size;

    // Filtering hides the uneven pixels of a free stretch, but only a graphics card does it for nothing.
    SDL_SetTextureScaleMode(texture_, accelerated_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    report_surface("Blit", size);
    return true;
}

bool Canvas::draw(const Picture& picture, const Rect& target) {
    // The texture is kept from frame to frame and remade only when the picture's size changes.
    if ((!texture_ || texture_size_ != picture.size) && !create_texture(picture.size)) return false;
    if (SDL_UpdateTexture(texture_, nullptr, picture.bytes.data(), picture.pitch) != 0) return false;

    // Clearing is needed only when the target leaves part of the window uncovered, such as a
    // 1440x1080 target in a 1920x1080 window.
    if (target != at_origin(size()) && SDL_RenderClear(renderer_) != 0) return false;
    const SDL_Rect to = {target.x, target.y, target.width, target.height};
    if (SDL_RenderCopy(renderer_, texture_, nullptr, &to) != 0) return false;
    SDL_RenderPresent(renderer_);
    return true;
}

// A graphics card can lose its textures, or stop working. The game goes on, in the end without it.
void Canvas::present(const Picture& picture, const Rect& target) {
    if (!renderer_ || display_is_lost() || draw(picture, target)) return;

    if (run_options.verbose) std::fprintf(stderr, "Recreating surfaces\n");
    // One retry with a fresh texture. If that fails too, a software renderer just drops this frame
    // and tries again at the next, while an accelerated one is given up below.
    if ((create_texture(picture.size) && draw(picture, target)) || !accelerated_) return;

    report_sdl_error("Unable to blt blit_surface");
    close_renderer();
    // The texture went with the old renderer, so draw makes a new one. If no renderer opens,
    // renderer_ stays null and later calls return at the top.
    if (open_renderer(false)) draw(picture, target);
}

}  // namespace qova
