// The per-frame update of the input ports.
#include "input/port_values.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "cpu/interrupts.h"
#include "input/analog.h"
#include "input/coins.h"
#include "input/input_log.h"
#include "input/key_repeat.h"
#include "input/ports.h"
#include "input/stick_order.h"
#include "machine/machine.h"

namespace qova {
namespace {

// Builds the value of each port at the start of vertical blank and keeps it for the board to read
// until the next update. input_ports_update samples the stick directions, then makes each port
// from its entries and passes the result through the input log. At the end of vertical blank the
// inverted bits are flipped back and the analog controls move, but an analog position enters the
// value only when the port is read. Everything lives in one `state`, whose spans and pointers lead
// into input_ports, so input_ports_rest must run again whenever that vector is replaced.
struct Port {
    std::span<InputPort> entries;
    u16 value = 0;
    u16 vblank_mask = 0;                     // the bits that are inverted for this vertical blank
    const InputPort* analog = nullptr;       // the port's last analog entry
    std::optional<AnalogPosition> position;  // nothing until the control has been put at rest
};

// What one entry remembers from frame to frame.
struct EntryMemory {
    // Stays true while an impulse runs, so a second press during it is not fresh and cannot
    // restart it.
    bool pressed = false;
    bool reset_in_playback = false;
    int impulse_countdown = 0;
};

struct PortState {
    std::array<Port, max_input_ports> ports;
    std::vector<EntryMemory> memories;  // parallel to input_ports
    StickOrder sticks;
    AnalogDevices devices;
} state;

// The entry must be an element of input_ports itself, because its address gives the index; a copy
// would lead outside the memories.
EntryMemory& memory_of(const InputPort& entry) {
    return state.memories[static_cast<size_t>(&entry - input_ports.data())];
}

// Hands each port the entries between its PORT_START and the next.
void divide_entries() {
    auto next = input_ports.begin();
    for (Port& port : state.ports) {
        // The ports that are left over keep an empty span. Entries behind the twentieth port
        // belong to no port and are not sampled.
        if (next == input_ports.end() || next->base_type() != PORT_START) return;
        const auto first = ++next;
        next = std::ranges::find(first, input_ports.end(), PORT_START, &InputPort::base_type);
        port.entries = {first, next};
    }
}

// Settings of a DIP switch and second halves of analog controls own no bits of the port.
bool owns_bits(const InputPort& entry) {
    return entry.base_type() != IPT_DIPSWITCH_SETTING && entry.base_type() != IPT_EXTENSION;
}

bool is_locked_coin(const InputPort& entry) {
    const u32 type = entry.base_type();
    return type >= IPT_COIN1 && type <= IPT_COIN4 && coin_lockout[type - IPT_COIN1];
}

void pulse_reset() {
    cpu_set_reset_line(0, LINE_PULSE);
}

void track_sticks() {
    for (const Port& port : state.ports) {
        for (const InputPort& entry : port.entries) {
            if (!is_stick_direction(entry.type)) continue;
            const InputSequence& keys = port_effective_seq(entry);
            // An entry without keys, or one that is disabled, is skipped rather than reported as
            // up.
            if (!keys.empty()) state.sticks.track(entry.type, input_seq_is_pressed(keys));
        }
    }
    state.sticks.next_frame();
}

// Runs in every frame in which the control is held, since update_port starts again from the
// defaults and a plain switch must invert its bits each time. Impulses and toggles react only to a
// fresh press.
void apply_press(Port& port, InputPort& entry, EntryMemory& memory) {
    const bool fresh = !memory.pressed;
    if (fresh && (entry.type & IPF_RESETCPU) && !input_log_is_playing()) pulse_reset();

    if (entry.type & IPF_IMPULSE) {
        const int length = port_impulse_length(entry.type);
        if (length == 0) {
            error_log_printf("error in input port definition: IPF_IMPULSE with length = 0\n");
        }
        // The bits are inverted by the countdown in update_switch, not here. A length of 3 inverts
        // them in this frame and the next two, however long the key is held.
        if (fresh) memory.impulse_countdown = length;
    } else if (entry.type & IPF_TOGGLE) {
        if (fresh) {
            // The new position is kept in default_value, from which later frames start. This
            // frame's value was already built from the old default, so it needs the same flip.
            entry.default_value ^= entry.mask;
            port.value ^= entry.mask;
        }
    } else if (!is_stick_direction(entry.type) || state.sticks.is_reachable(entry.type)) {
        port.value ^= entry.mask;
    }
}

void update_switch(Port& port, InputPort& entry) {
    EntryMemory& memory = memory_of(entry);
    const bool pressed = input_seq_is_pressed(port_effective_seq(entry));
    if (pressed) {
        // Returning here leaves memory.pressed as it was: a press that began under the lockout is
        // still fresh if the key is held when the lockout ends.
        if (is_locked_coin(entry)) return;
        apply_press(port, entry, memory);
    }
    memory.pressed = pressed;

    if (memory.impulse_countdown > 0) {
        --memory.impulse_countdown;
        memory.pressed = true;
        port.value ^= entry.mask;
    }
}

void update_vblank_bits(Port& port, const InputPort& entry) {
    // The mask is remembered so that input_ports_vblank_end can undo the inversion with a second
    // XOR.
    port.vblank_mask ^= entry.mask;
    port.value ^= entry.mask;
    if (Machine->machine_record->vblank_duration == 0) {
        error_log_printf(
            "Warning: you are using IPT_VBLANK with vblank_duration = 0. You need to increase "
            "vblank_duration for IPT_VBLANK to work.\n");
    }
}

void update_port(Port& port) {
    port.value = 0;
    port.vblank_mask = 0;
    // All defaults go in before any switch is applied. In a single pass, the default of a later
    // entry that shares bits with an earlier one would wipe out the earlier press.
    for (const InputPort& entry : port.entries) {
        if (owns_bits(entry)) port.value = replace_bits(port.value, entry.default_value, entry.mask);
    }
    for (InputPort& entry : port.entries) {
        if (entry.base_type() == IPT_VBLANK) {
            update_vblank_bits(port, entry);
        } else if (port_is_analog(entry.type)) {
            port.analog = &entry;
            // Only the first update after input_ports_rest does this; doing it each time would
            // throw the control back to rest in every frame.
            if (!port.position) port.position = analog_rest_position(entry);
        } else if (owns_bits(entry)) {
            update_switch(port, entry);
        }
    }
}

// In playback the logged bits, not the player's keys, work the reset switches.
void replay_reset_switches(const Port& port) {
    for (const InputPort& entry : port.entries) {
        if (!owns_bits(entry) || !(entry.type & IPF_RESETCPU)) continue;
        // A difference from the default means active, whichever way the switch is wired: with mask
        // and default both 0x04, a logged value with that bit clear is active.
        const bool active = (port.value ^ entry.default_value) & entry.mask;
        if (newly_pressed(active, memory_of(entry).reset_in_playback)) pulse_reset();
    }
}

}  // namespace

u16 read_input_port(int number) {
    if (number < 0 || number >= max_input_ports) return 0;
    Port& port = state.ports[number];
    // Each read of an analog port takes one word from the log being played and adds one to the log
    // being recorded. A read that the board did not make would put the log out of step. `position`
    // is filled whenever `analog` is set, as update_port sets both.
    if (port.analog) {
        const u16 reading = port_read_update(*port.analog, *port.position);
        port.value = input_log_pass(replace_bits(port.value, reading, port.analog->mask));
    }
    return port.value;
}

void input_ports_update() {
    if (input_ports.empty()) return;
    if (input_ports.front().base_type() != PORT_START) {
        error_log_printf("Error in InputPort definition: expecting PORT_START\n");
        return;
    }

    // The sticks come first because apply_press asks about them for every port. The log must start
    // its frame before the first input_log_pass, as it checks there that a whole frame is left.
    track_sticks();
    input_log_start_frame();
    // Ports without entries pass through the log as well, which keeps a frame at its fixed size.
    for (Port& port : state.ports) {
        update_port(port);
        port.value = input_log_pass(port.value);
        if (input_log_is_playing()) replay_reset_switches(port);
    }
}

void input_ports_vblank_end() {
    state.devices.poll();
    for (Port& port : state.ports) {
        port.value ^= port.vblank_mask;
        port.vblank_mask = 0;
        if (port.analog) update_analog_port(*port.analog, state.devices, *port.position);
    }
}

void input_ports_rest() {
    state = {};
    // The memories are indexed by position in input_ports, so their number must match it before
    // the next update.
    state.memories.resize(input_ports.size());
    divide_entries();
}

}  // namespace qova
