// Clear and preset override the clock. Together, they drive both outputs high.
#include "chips/flip_flop.h"

#include <array>
#include <utility>

#include "chips/chip_number.h"

namespace qova {
namespace {

// The two are kept apart because they are not always opposites: clear and preset together make
// both true.
struct Outputs {
    std::optional<bool> q;
    std::optional<bool> complement;

    bool operator==(const Outputs&) const = default;
};

// The clock starts high, so it must be seen low before a first rising edge can count.
struct FlipFlopChip {
    FlipFlopInterface intf;
    bool clear = false;
    bool preset = false;
    bool clock = true;
    bool d = true;
    Outputs outputs;
};

std::array<FlipFlopChip, max_flip_flops> chips;

bool chip_exists(int which) {
    return chip_number_in_range("flip-flop", which, max_flip_flops);
}

}  // namespace

void flipflop_config(int which, const FlipFlopInterface& intf) {
    if (chip_exists(which)) chips[which] = {.intf = intf};
}

void flipflop_update(int which, const FlipFlopInputs& inputs) {
    if (!chip_exists(which)) return;
    FlipFlopChip& chip = chips[which];
    // Must be worked out before the stored clock is overwritten below.
    const bool rising_edge = !chip.clock && inputs.clock.value_or(false);
    chip.clear = inputs.clear.value_or(chip.clear);
    chip.preset = inputs.preset.value_or(chip.preset);
    chip.clock = inputs.clock.value_or(chip.clock);
    chip.d = inputs.d.value_or(chip.d);

    Outputs outputs = chip.outputs;
    // An edge that arrives while clear or preset is active is lost, as the clock level has already
    // been stored. Clear alone gives q false and its complement true.
    if (chip.preset || chip.clear) {
        outputs = {chip.preset, chip.clear};
    } else if (rising_edge) {
        outputs = {chip.d, !chip.d};
    }
    // The new outputs are stored before the callback runs, so it can read them. Leaving the
    // unknown state counts as a change.
    if (std::exchange(chip.outputs, outputs) != outputs) chip.intf.output_changed();
}

std::optional<bool> flipflop_output(int which) {
    if (!chip_exists(which)) return std::nullopt;
    return chips[which].outputs.q;
}

std::optional<bool> flipflop_output_comp(int which) {
    if (!chip_exists(which)) return std::nullopt;
    return chips[which].outputs.complement;
}

}  // namespace qova
