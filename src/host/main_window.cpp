// Places the main window and draws in it.
#include "host/main_window.h"

#include <cstdio>
#include <utility>

#include "base/text.h"
#include "host/sdl/canvas.h"
#include "machine/machine.h"
#include "options/run_options.h"
#include "osd/clock.h"

namespace qova {
namespace {

// Resizing a window while the player is still dragging it would fight the window manager.
constexpr i64 resize_settling_time = cycles_per_second / 4;

struct WindowState {
    std::unique_ptr<Window> window;
    std::unique_ptr<Canvas> canvas;
    std::optional<Presenter> presenter;

    ModeNeeds needs;  // of the game as it was opened
    GameScreen screen;
    ClipRect visible_area;
    DisplayMode mode;  // that the display is in
    bool shown = false;
    bool mouse_captured = false;

    Rect windowed_rect;                 // where the window last came to rest
    std::optional<i64> resized_at;      // while it has not yet
    std::optional<Size> reshaped_from;  // the size that was corrected last
    bool freely_sized = false;
} state;

WindowGeometry geometry() {
    return {state.screen, video_settings, state.mode.size};
}

Rect window_bounds() {
    return narrowed(state.window->work_area(), video_settings.resolution);
}

Rect constrained(const Rect& rect, Edge edge) {
    return geometry().window_constrain_rect(rect, edge, window_bounds());
}

void place(const Rect& rect) {
    state.window->move(rect);
    state.windowed_rect = rect;
    state.freely_sized = false;
}

void place_at_start() {
    const Rect bounds = window_bounds();
    if (video_settings.maximize || !video_settings.window) {
        place(geometry().maximized(bounds));
    } else {
        const Rect smallest = centered(with_border(state.needs.screen.visible), bounds);
        place(centered(constrained(smallest, Edge::bottom_right).size(), bounds));
    }
}

void report_best_mode(const DisplayMode& mode) {
    const std::string refresh = mode.refresh != 0 ? std::to_string(mode.refresh) : "default";
    std::fprintf(stderr, "Best mode = %dx%dx%d @ %s Hz\n", mode.size.width, mode.size.height, mode.depth,
                 refresh.c_str());
}

bool enter_full_screen() {
    Window& window = *state.window;
    std::optional<DisplayMode> mode;
    if (video_settings.ddraw) {
        mode = best_mode(window.modes(), window.desktop_mode(), state.needs, video_settings);
    }
    if (mode && run_options.verbose) report_best_mode(*mode);
    return window.enter_full_screen(mode);
}

// After the window has first been shown, and after each switch to full screen or back.
void take_up_display() {
    state.mode = state.window->current_mode();
    if (video_settings.ddraw) state.canvas->report_surface("Primary", state.mode.size);
    window_update_cursor(state.mouse_captured);
}

// Also a run in full screen starts as a window, so that Alt+Enter has one to return to.
void show_for_the_first_time() {
    place_at_start();
    state.window->show();
    place_at_start();  // again, now that the size of the frame is known
    state.shown = true;

    if (!video_settings.window) video_settings.window = !enter_full_screen();
    take_up_display();
}

// A window manager that insists on a size is not asked twice. The picture keeps its shape all the same.
void restore_shape(const Rect& before, const Rect& rect) {
    const bool refused = std::exchange(state.reshaped_from, std::nullopt) == rect.size();
    if (refused || rect.size() == before.size()) return;
    if (!video_settings.keepaspect || state.freely_sized || state.window->is_maximized()) return;

    const Rect shaped = constrained(rect, dragged_edge(before, rect));
    if (shaped.size() == rect.size()) return;
    state.reshaped_from = rect.size();
    place(shaped);
}

void finish_resize() {
    state.resized_at.reset();
    state.mode = state.window->current_mode();
    const Rect before = std::exchange(state.windowed_rect, state.window->rect());
    restore_shape(before, state.window->rect());
}

// The window manager gives no say over the size while the player drags, so the shape is put right afterwards:
// once a quarter of a second has passed without a resize, the edge that moved is told from where the window
// lay before the drag (`windowed_rect` stays there until then) and where it lies now, and the window is
// fitted as if that edge had been dragged with the shape kept.
void follow_window() {
    if (!state.resized_at) {
        state.windowed_rect = state.window->rect();
    } else if (cycle_counter() - *state.resized_at > resize_settling_time) {
        finish_resize();
    }
}

}  // namespace

bool window_create() {
    // Two kinds of scan lines would cancel each other.
    if (video_settings.effect != &no_effect) video_settings.scanlines = false;

    const GameRecord& game = *Machine->game_record;
    state.window = Window::create(string_printf("QOVA: %s [%s]", game.description, game.short_name));
    return state.window != nullptr;
}

void window_destroy() {
    state.canvas.reset();
    state = {};
}

bool window_setup_display(const DisplayParams& params) {
    if (!state.window) return false;

    Size size = {params.width, params.height};
    if (params.video_attributes & VIDEO_VECTOR_SCREEN && run_options.vector_width &&
        run_options.vector_height) {
        size = {run_options.vector_width, run_options.vector_height};
    }
    state.screen = {size, params.video_attributes, (params.orientation & ORIENT_SWAP_XY) != 0};
    state.needs = {state.screen, params.depth, Machine->machine_record->frames_per_second};
    state.mode = state.window->current_mode();

    state.canvas = Canvas::create(*state.window, video_settings.ddraw);
    if (!state.canvas) return false;
    state.presenter.emplace(state.canvas->format());
    return true;
}

const PixelFormat& window_pixel_format() {
    return state.canvas->format();
}

int window_refresh_rate() {
    return state.mode.refresh;
}

void window_adjust_to_visible_area(const ClipRect& area) {
    const Size size = {area.width(), area.height()};
    state.visible_area = area;
    if (state.shown && size == state.screen.visible) return;

    state.screen.visible = size;
    state.window->set_minimum_size(with_border(size));
    if (!state.shown) {
        show_for_the_first_time();
    } else if (video_settings.window) {
        place(constrained(state.window->rect(), Edge::bottom_right));
    }
}

void window_draw_frame(const Frame& frame, bool wait_for_vsync) {
    if (!state.shown) return;
    const bool windowed = video_settings.window;
    if (windowed) follow_window();

    // Whole scales have a shape of their own. Only the renderer's full screen picks them by the game's.
    const bool keep_shape =
        windowed ? video_settings.stretched() && !state.freely_sized : video_settings.ddraw;
    const PictureLayout layout = geometry().layout(state.canvas->size(), keep_shape);
    const Picture& picture =
        state.presenter->render(frame, state.visible_area, layout, *video_settings.effect,
                                windowed ? 0 : video_settings.full_screen_brightness);
    if (state.window->is_minimized()) return;

    state.canvas->set_vsync(wait_for_vsync);
    state.canvas->present(picture, layout.target);
}

void window_toggle_full_screen() {
    if (!state.shown) return;
    if (state.resized_at) finish_resize();
    if (!(video_settings.window ? enter_full_screen() : state.window->leave_full_screen())) return;

    video_settings.window = !video_settings.window;
    if (video_settings.window) state.window->move(state.windowed_rect);
    take_up_display();
}

void window_update_cursor(bool mouse_captured) {
    state.mouse_captured = mouse_captured;
    if (!state.shown) return;
    const Cursor uncaptured = video_settings.window ? Cursor::shown : Cursor::hidden;
    state.window->set_cursor(mouse_captured ? Cursor::captured : uncaptured);
}

void window_was_resized(bool freely) {
    // Coming back from full screen to the size it had is not a resize.
    if (!video_settings.window || state.window->rect().size() == state.windowed_rect.size()) return;
    state.resized_at = cycle_counter();
    state.freely_sized = freely;
}

}  // namespace qova
