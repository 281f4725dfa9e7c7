// A command goes through sound latch 1 and the Z80's NMI. The YM2610 drives the Z80's other interrupt.
#include "drivers/neogeo/sound_link.h"

#include "cpu/interrupts.h"
#include "cpu/scheduler.h"
#include "drivers/neogeo/banks.h"
#include "drivers/neogeo/board.h"
#include "machine/byte_lanes.h"
#include "machine/machine.h"
#include "machine/regions.h"
#include "sound/latches.h"
#include "state/registry.h"

namespace qova {
namespace {

constexpr double sound_command_delay = 50e-6;

enum Z80Port : u8 {
    command_port = 0x00,
    ym2610_address_a = 0x04,  // read, the address ports give the chip's two status bytes
    ym2610_data_a = 0x05,
    ym2610_address_b = 0x06,
    ym2610_data_b = 0x07,
    window_2k = 0x08,  // reading one of these selects the page in the port number's high byte
    window_4k = 0x09,
    window_8k = 0x0a,
    window_16k = 0x0b,
    reply_port = 0x0c,
    nmi_enable = 0x08,
    nmi_disable = 0x18,
};

struct SoundLink {
    bool neogeo_sound_pending;
    u8 neogeo_sound_reply;
} link;

void neogeo_ym2610_irq(bool asserted) {
    cpu_set_irq_line(neogeo_sound_cpu, 0, asserted ? LINE_ASSERT : LINE_CLEAR);
}

}  // namespace

Ym2610Config neogeo_ym2610_config = {
    .ssg = {.num = 1, .clock = 8'000'000, .levels = {mixer_level_word(15, MIXER_PAN_CENTER, 2)}},
    .irq_handlers = {neogeo_ym2610_irq},
    .deltat_region = {REGION_SOUND2},
    .adpcma_region = {REGION_SOUND1},
    .fm_levels = {stereo_level_words(mixer_level_word(100, MIXER_PAN_LEFT),
                                     mixer_level_word(100, MIXER_PAN_RIGHT))},
};

void neogeo_sound_link_init() {
    // Most cartridges have both of the chip's sample buses on the same ROMs.
    const int delta_t_region = get_memory_region(REGION_SOUND2).empty() ? REGION_SOUND1 : REGION_SOUND2;
    neogeo_ym2610_config.deltat_region[0] = delta_t_region;
    error_log_printf("using memory region %d for Delta T samples\n", delta_t_region);

    link = {};
    state_save_register_bool(neogeo_state, 0, "sound pending", link.neogeo_sound_pending);
    state_save_register_uint8(neogeo_state, 0, "sound reply", link.neogeo_sound_reply);
}

void neogeo_sound_command_write(u32 /*offset*/, u16 data, u16 mem_mask) {
    // Only a byte written to the even address counts.
    if (touches_low_byte(mem_mask)) return;
    sound_latch_write(0, static_cast<u8>(data >> 8));
    link.neogeo_sound_pending = true;
    cpu_generate_interrupt(neogeo_sound_cpu, IRQ_CODE_NMI);

    // Give the Z80 time to take the command before the 68000 polls for the reply.
    cpu_spin_for_time(sound_command_delay);
}

u8 neogeo_sound_status() {
    // With sound off the Z80 does not run. This is the reply that the BIOS waits for.
    if (Machine->sample_rate == 0) return 0x01;
    return link.neogeo_sound_pending ? link.neogeo_sound_reply & 0x7f : link.neogeo_sound_reply;
}

u8 neogeo_z80_port_read(u32 port) {
    const u8 device = port & 0xff;
    switch (device) {
    case command_port: link.neogeo_sound_pending = false; return sound_latch_read(0);
    case ym2610_address_a: return ym2610_read_status_a(0);
    case ym2610_data_a: return ym2610_read_data(0);
    case ym2610_address_b: return ym2610_read_status_b(0);
    case window_2k:
    case window_4k:
    case window_8k:
    case window_16k: neogeo_select_z80_page(device - window_2k, static_cast<u8>(port >> 8)); return 0;
    default: error_log_printf("CPU #1 PC %04x: read unmapped port %02x\n", logged_pc(), device); return 0;
    }
}

void neogeo_z80_port_write(u32 port, u8 data) {
    const u8 device = port & 0xff;
    switch (device) {
    case ym2610_address_a: ym2610_write_address_a(0, data); break;
    case ym2610_data_a: ym2610_write_data_a(0, data); break;
    case ym2610_address_b: ym2610_write_address_b(0, data); break;
    case ym2610_data_b: ym2610_write_data_b(0, data); break;
    case reply_port: link.neogeo_sound_reply = data; break;
    case nmi_enable:
    case nmi_disable: break;  // a command always interrupts
    default:
        error_log_printf("CPU #1 PC %04x: write %02x to unmapped port %02x\n", logged_pc(), data, device);
    }
}

}  // namespace qova
