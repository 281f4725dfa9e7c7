// A frame is 262 calls of an interrupt function: raster lines 1 to 261, and then the vertical blank, which is
// raster line 0 of the next frame. A reset changes nothing here; the program sets it all again.
#include "drivers/neogeo/interrupts.h"

#include <utility>

#include "base/message.h"
#include "cpu/interrupts.h"
#include "cpu/scheduler.h"
#include "drivers/neogeo/board.h"
#include "drivers/neogeo/clock.h"
#include "drivers/neogeo/video.h"
#include "input/code_table.h"
#include "machine/byte_lanes.h"
#include "osd/display.h"
#include "state/registry.h"

namespace qova {
namespace {

constexpr int vblank_level = 1;
constexpr int raster_level = 2;
constexpr int any_level = 7;

constexpr int first_shown_scanline = 16;
constexpr int vblank_scanline = 240;
constexpr u32 clocks_per_line = 384;
constexpr u32 never = 1000;

// The clocks that are added to the position before it is cut to whole lines. When the program writes the
// position, part of the current line has passed already.
constexpr u32 reload_slack = 3;
constexpr u32 write_slack = 59;

// The low byte of the control register.
constexpr u8 animation_stopped = 0x08;
constexpr u8 irq2_enabled = 0x10;
constexpr u8 reload_on_write = 0x20;
constexpr u8 reload_at_vblank = 0x40;
constexpr u8 reload_on_irq2 = 0x80;

constexpr u16 acknowledge_raster = 0x02;
constexpr u16 acknowledge_vblank = 0x04;

// The player steps through these with F1.
enum class RasterEffects { off, on, marked };

struct InterruptState {
    u32 current_rasterline = 0;
    int current_scanline = 0;
    int scanline_lead = 0;

    u8 neogeo_irq2control = 0;
    u32 neogeo_irq2pos = 0;  // in pixel clocks
    u32 irq2start = never;   // the raster line of the next raster interrupt

    u8 neogeo_auto_animation_speed = 4;  // frames for each step, less one
    u32 animation_frames = 0;

    bool neogeo_vblank_pending = false;
    bool neogeo_raster_pending = false;
    bool neogeo_irq2_fired = false;  // on this line
    bool neogeo_control_was_read = false;

    RasterEffects neogeo_raster_effects = RasterEffects::on;
} state;

void update_irq_level() {
    if (state.neogeo_raster_pending) {
        cpu_set_irq_line(neogeo_main_cpu, raster_level, LINE_ASSERT);
    } else if (state.neogeo_vblank_pending) {
        cpu_set_irq_line(neogeo_main_cpu, vblank_level, LINE_ASSERT);
    } else {
        // Clearing any line drops the 68000's request, whatever its level.
        cpu_set_irq_line(neogeo_main_cpu, any_level, LINE_CLEAR);
    }
}

// Returns whether this is the frame's last line.
bool count_line(int scanline_lead) {
    const int lines_left = cpu_getiloops();
    state.current_rasterline = neogeo_lines_per_frame - lines_left;
    state.current_scanline = vblank_scanline + scanline_lead - lines_left;
    return lines_left == 0;
}

// The position in whole lines.
u32 irq2_distance(u32 slack) {
    return (state.neogeo_irq2pos + slack) / clocks_per_line;
}

void step_auto_animation() {
    if (state.neogeo_irq2control & animation_stopped) return;
    if (state.animation_frames > state.neogeo_auto_animation_speed) {
        state.animation_frames = 0;
        ++neogeo_auto_animation_counter;
    }
    ++state.animation_frames;
}

void begin_vblank() {
    state.current_rasterline = 0;
    neogeo_clock_tick();
    step_auto_animation();
    state.neogeo_vblank_pending = true;
}

bool raise_irq2_if_due() {
    state.neogeo_irq2_fired =
        (state.neogeo_irq2control & irq2_enabled) && state.current_rasterline == state.irq2start;
    if (!state.neogeo_irq2_fired) return false;
    if (state.neogeo_irq2control & reload_on_irq2) state.irq2start += irq2_distance(reload_slack);
    state.neogeo_raster_pending = true;
    return true;
}

void poll_raster_effects_key() {
    if (!input_code_pressed_once(KEY_F1)) return;
    RasterEffects& effects = state.neogeo_raster_effects;
    effects = static_cast<RasterEffects>((static_cast<int>(effects) + 1) % 3);
    ui_show_message("raster effects %sabled", effects == RasterEffects::off ? "dis" : "en");
}

// The interrupt is taken after this returns, so a band shows the state from before the program's handler.
int neogeo_raster_interrupt(bool polled) {
    const bool last_line = count_line(state.scanline_lead);
    const bool effects_on = state.neogeo_raster_effects != RasterEffects::off;
    const bool irq2 = raise_irq2_if_due();
    const bool band_ends =
        effects_on && (polled ? std::exchange(state.neogeo_control_was_read, false) : irq2);

    if (last_line) {
        poll_raster_effects_key();
        state.irq2start = state.neogeo_irq2control & reload_at_vblank ? irq2_distance(reload_slack) : never;
        begin_vblank();
    }
    if ((band_ends || last_line) && !osd_display_is_frame_skipped()) {
        const bool marked = state.neogeo_raster_effects == RasterEffects::marked;
        neogeo_partial_refresh(state.current_scanline, marked);
    }
    update_irq_level();
    return ignore_interrupt();
}

}  // namespace

void neogeo_interrupts_init(int scanline_lead) {
    state = {.scanline_lead = scanline_lead};
    state_save_register_uint32(neogeo_state, 0, "raster line", state.current_rasterline);
    state_save_register_int(neogeo_state, 0, "scan line", state.current_scanline);
    state_save_register_uint8(neogeo_state, 0, "irq2 control", state.neogeo_irq2control);
    state_save_register_uint32(neogeo_state, 0, "irq2 position", state.neogeo_irq2pos);
    state_save_register_uint32(neogeo_state, 0, "irq2 start", state.irq2start);
    state_save_register_uint8(neogeo_state, 0, "animation speed", state.neogeo_auto_animation_speed);
    state_save_register_uint32(neogeo_state, 0, "animation frames", state.animation_frames);
    state_save_register_bool(neogeo_state, 0, "vblank pending", state.neogeo_vblank_pending);
    state_save_register_bool(neogeo_state, 0, "raster pending", state.neogeo_raster_pending);
    state_save_register_bool(neogeo_state, 0, "irq2 fired", state.neogeo_irq2_fired);
    state_save_register_bool(neogeo_state, 0, "control was read", state.neogeo_control_was_read);
}

int neogeo_interrupt() {
    if (count_line(0)) {
        if (state.neogeo_irq2control & irq2_enabled) ui_show_message("IRQ2 enabled, need raster driver");
        begin_vblank();
    }
    update_irq_level();
    return ignore_interrupt();
}

int neogeo_raster_interrupt_irq() {
    return neogeo_raster_interrupt(false);
}

int neogeo_raster_interrupt_polled() {
    return neogeo_raster_interrupt(true);
}

u16 neo_control_16_r(u32 /*offset*/, u16 /*mem_mask*/) {
    state.neogeo_control_was_read = true;
    const int scanline = state.current_scanline;
    const bool blank =
        state.neogeo_irq2_fired || scanline < first_shown_scanline || scanline >= vblank_scanline;
    const auto result =
        static_cast<u16>(blank << 15 | (scanline & 0xff) << 7 | (neogeo_auto_animation_counter & 7));
    error_log_printf("PC %06x: neo_control_16_r (%04x)\n", logged_pc(), result);
    return result;
}

void neo_control_16_w(u32 /*offset*/, u16 data, u16 /*mem_mask*/) {
    error_log_printf("%06x: neo_control_16_w %04x\n", logged_pc(), data);
    state.neogeo_auto_animation_speed = data >> 8;
    state.neogeo_irq2control = data & 0xff;
}

void neo_irq2pos_16_w(u32 offset, u16 data, u16 /*mem_mask*/) {
    error_log_printf("%06x: neo_irq2pos_16_w offset %u %04x\n", logged_pc(), offset, data);
    u32& position = state.neogeo_irq2pos;
    position = offset == 0 ? u32{data} << 16 | (position & 0xffff) : (position & 0xffff0000) | data;
    if (!(state.neogeo_irq2control & reload_on_write)) return;

    state.irq2start = state.current_rasterline + irq2_distance(write_slack);
    error_log_printf("irq2start = %u, current_rasterline = %u, current_scanline = %d\n", state.irq2start,
                     state.current_rasterline, state.current_scanline);
}

void neogeo_irq_ack_write(u32 /*offset*/, u16 data, u16 mem_mask) {
    if (!touches_low_byte(mem_mask)) return;
    if (data & acknowledge_vblank) state.neogeo_vblank_pending = false;
    if (data & acknowledge_raster) state.neogeo_raster_pending = false;
    update_irq_level();
}

}  // namespace qova
