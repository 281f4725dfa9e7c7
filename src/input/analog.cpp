// How analog controls move.
#include "input/analog.h"

#include <algorithm>
#include <cmath>

#include "cpu/scheduler.h"
#include "options/run_options.h"
#include "osd/input.h"

namespace qova {
namespace {

// Indexed by the distance of a port type from IPT_PADDLE, so a change in the order of those types
// needs the same change in the table below.
struct AnalogKind {
    bool vertical;
    bool absolute;  // follows the position of a host joystick
    bool has_end_stops;
};

// In the order of the port types.
constexpr AnalogKind analog_kinds[] = {
    {.vertical = false, .absolute = true, .has_end_stops = true},    // IPT_PADDLE
    {.vertical = true, .absolute = true, .has_end_stops = true},     // IPT_PADDLE_V
    {.vertical = false, .absolute = false, .has_end_stops = false},  // IPT_DIAL
    {.vertical = true, .absolute = false, .has_end_stops = false},   // IPT_DIAL_V
    {.vertical = false, .absolute = false, .has_end_stops = false},  // IPT_TRACKBALL_X
    {.vertical = true, .absolute = false, .has_end_stops = false},   // IPT_TRACKBALL_Y
    {.vertical = false, .absolute = true, .has_end_stops = true},    // IPT_AD_STICK_X
    {.vertical = true, .absolute = true, .has_end_stops = true},     // IPT_AD_STICK_Y
    {.vertical = true, .absolute = false, .has_end_stops = true},    // IPT_PEDAL
};

constexpr int percent = 100;

// Halves round away from zero.
i64 divide_rounded(i64 dividend, int divisor) {
    // Adding half the divisor with the dividend's sign makes the truncating division round: 7 / 2
    // gives 4 and -7 / 2 gives -4. The divisor must be positive.
    return (dividend + (dividend < 0 ? -divisor : divisor) / 2) / divisor;
}

// The two entries of an analog control, read as one thing.
class Control {
public:
    // Reads the array element after `entry`, so it must be given the entry in its array and not a
    // copy. Both are held by reference and must outlive this object.
    explicit Control(const InputPort& entry)
        : entry_(entry), extension_((&entry)[1]), tuning_(AnalogTuning::from_type(extension_.type)) {}

    const AnalogKind& kind() const { return analog_kinds[entry_.base_type() - IPT_PADDLE]; }
    // The inverse of value_at: with a default of 128 and a sensitivity of 50 the centre is
    // position 256, which value_at turns back into 128.
    i64 centre() const { return entry_.default_value * percent / sensitivity(); }
    i64 value_at(i64 position) const { return divide_rounded(position * sensitivity(), percent); }

    // The first sequence lowers the position and the second raises it, on top of the mouse
    // movement, so holding both keys cancels out.
    int step(int mouse_movement) const {
        int step = mouse_movement;
        if (input_seq_is_pressed(port_effective_seq(entry_))) step -= tuning_.delta;

        const InputSequence& second_keys = port_effective_seq(extension_);
        if (entry_.base_type() == IPT_PEDAL) {
            // A pedal's second sequence is not a key but the answer to "Auto Release <Y/N>".
            if (step == 0 && second_keys.first() == KEY_Y) step = tuning_.delta;
            // The pedal's only key has just subtracted delta, and the negation makes pressing
            // raise the value. With auto release and no other movement, the positive delta becomes
            // a fall.
            step = -step;
        } else if (input_seq_is_pressed(second_keys)) {
            step += tuning_.delta;
        }
        return directed(step);
    }

    int step_towards_center(i64 position) const {
        if (position == centre()) return 0;
        // A sensitivity of 25 gives a step of 4 positions, which is a change of one in the port's
        // value.
        return (position > centre() ? -percent : percent) / sensitivity();
    }

    // The sensitivity bends the response: below 100 % the middle of the travel is gentler.
    i64 position_for_joystick(int joystick) const {
        // Example with a range of 0 to 255, rest 128, sensitivity 50 and joystick 64: the share is
        // 0.5, the exponent 2 and the curve 0.25, which gives 159.75 and so position 319. Full
        // deflection reaches the end of the range at any sensitivity, since 1 to any power is 1.
        const int deflection = directed(joystick);
        const double share = std::abs(deflection) / (is_wide() ? 32768.0 : 128.0);
        const double curve = std::pow(share, static_cast<double>(percent) / sensitivity());
        const int rest = entry_.default_value;
        // A deflection of zero picks the minimum, but the curve is then 0 and the result is the
        // rest value.
        const int end = deflection > 0 ? maximum() : minimum();
        return static_cast<i64>((curve * (end - rest) + rest) * percent / sensitivity());
    }

    // Limits the position and not just the value. Otherwise a control pushed on against its stop
    // would have to be wound back before the value moved. With a maximum of 255 and a sensitivity
    // of 50 the position stops at 510.
    i64 within_end_stops(i64 position) const {
        const i64 value = value_at(position);
        if (value > maximum()) return divide_rounded(maximum() * percent, sensitivity());
        if (value < minimum()) return divide_rounded(minimum() * percent, sensitivity());
        return position;
    }

private:
    // At least 1, because the other methods divide by it.
    int sensitivity() const { return std::max<int>(tuning_.sensitivity, 1); }
    int directed(int movement) const { return entry_.type & IPF_REVERSE ? -movement : movement; }
    bool is_wide() const { return entry_.mask > 0xff; }
    int maximum() const { return extension_.default_value; }

    // A minimum above the maximum is a negative number: the range runs through zero.
    int minimum() const {
        // For an 8-bit control with maximum 0x7f, a stored 0x80 is above it and becomes -128.
        const int stored = extension_.mask;
        return stored > maximum() ? stored - (is_wide() ? 0x10000 : 0x100) : stored;
    }

    const InputPort& entry_;
    const InputPort& extension_;
    AnalogTuning tuning_;
};

}  // namespace

void AnalogDevices::poll() {
    for (int player = 0; player < max_players; ++player) {
        const auto [joystick_x, joystick_y] = osd_input_analog_joy_read(player);
        const auto [mouse_x, mouse_y] = osd_input_trackball_read(player);
        auto& [x, y] = axes_[player];
        // The old joystick value is read before the axis is overwritten. The mouse movement is
        // replaced and not added up, so each poll must be followed by one update of the ports or
        // movement is lost.
        x = {joystick_x, x.joystick, mouse_x};
        y = {joystick_y, y.joystick, mouse_y};
    }
}

AnalogPosition analog_rest_position(const InputPort& entry) {
    // Both positions are equal, so the first reads do not glide.
    const i64 centre = Control(entry).centre();
    return {centre, centre};
}

void update_analog_port(const InputPort& entry, const AnalogDevices& devices, AnalogPosition& position) {
    if ((entry.type & IPF_CHEAT) && !run_options.cheat) return;

    const Control control(entry);
    const AnalogKind& kind = control.kind();
    const AnalogAxis& axis = devices.axis(port_player(entry.type), kind.vertical);
    const bool springs_back = entry.type & IPF_CENTER;

    // A relative control that springs back starts each frame at its centre, so its position shows
    // only this frame's movement.
    i64 from = springs_back && !kind.absolute ? control.centre() : position.current;
    int step = control.step(axis.mouse);
    // The frame in which the joystick returns to zero still counts as joystick movement and puts
    // the control at rest. From the next frame on, keys and mouse can move it.
    if (kind.absolute && (axis.joystick != 0 || axis.previous_joystick != 0)) {
        from = control.position_for_joystick(axis.joystick);
        step = 0;
    } else if (kind.absolute && springs_back && step == 0) {
        step = control.step_towards_center(from);
    }

    // Must come before the new position is stored, as port_read_update glides between the two.
    position.previous = position.current;
    position.current = kind.has_end_stops ? control.within_end_stops(from + step) : from + step;
}

u16 port_read_update(const InputPort& entry, const AnalogPosition& position) {
    // Halfway from position 100 to 110 the value is taken at 105. The cast keeps the low 16 bits,
    // so a control without end stops wraps around.
    const int movement = static_cast<int>(position.current - position.previous);
    const int so_far = cpu_scale_by_frame_fraction(movement);
    return static_cast<u16>(Control(entry).value_at(position.previous + so_far));
}

}  // namespace qova
