// Clear and preset override the clock. Together, they drive both outputs high.
#include "chips/flip_flop.h"

#include <array>
#include <utility>

namespace qova {
namespace {

struct Outputs {
    std::optional<bool> q;
    std::optional<bool> complement;

    bool operator==(const Outputs&) const = default;
};

struct FlipFlopChip {
    FlipFlopInterface intf;
    bool clear = false;
    bool preset = false;
    bool clock = true;
    bool d = true;
    Outputs outputs;
};

std::array<FlipFlopChip, max_flip_flops> chips;

}  // namespace

void flipflop_config(int which, const FlipFlopInterface& intf) {
    if (which < max_flip_flops) chips[which] = {.intf = intf};
}

void flipflop_update(int which, const FlipFlopInputs& inputs) {
    FlipFlopChip& chip = chips[which];
    const bool rising_edge = !chip.clock && inputs.clock.value_or(false);
    chip.clear = inputs.clear.value_or(chip.clear);
    chip.preset = inputs.preset.value_or(chip.preset);
    chip.clock = inputs.clock.value_or(chip.clock);
    chip.d = inputs.d.value_or(chip.d);

    Outputs outputs = chip.outputs;
    if (chip.preset || chip.clear) {
        outputs = {chip.preset, chip.clear};
    } else if (rising_edge) {
        outputs = {chip.d, !chip.d};
    }
    if (std::exchange(chip.outputs, outputs) != outputs) chip.intf.output_changed();
}

std::optional<bool> flipflop_output(int which) {
    return chips[which].outputs.q;
}

std::optional<bool> flipflop_output_comp(int which) {
    return chips[which].outputs.complement;
}

}  // namespace qova
